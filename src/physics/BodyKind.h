#pragma once

// The kind names the physics handler registers its objects under; the rules tell mines and
// starfish apart by them.
namespace bodyKind {
inline constexpr const char* staticPlane = "Static Plane";
inline constexpr const char* complexStaticModel = "Complex Static Model";
inline constexpr const char* complexDynamicModel = "Complex Dynamic Model";
inline constexpr const char* rigidCylinder = "Rigid Cylinder";
inline constexpr const char* rigidSphere = "Rigid Sphere";
inline constexpr const char* bomb = "Bomb";
inline constexpr const char* star = "Star";
} // namespace bodyKind
