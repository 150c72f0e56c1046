#pragma once

#include "physics/CollisionTriangles.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class Model;

// The one Bullet world of the aquarium: the tank planes, the scenery, the colliders, the mines and
// starfish, and the fish, a kinematic character that moves a ghost object. Every object made here is
// registered with its kind name; once per frame the objects the fish's box overlaps are collected and
// touched mines and starfish leave the world.
class PhysicsHandler {
public:
    PhysicsHandler();
    ~PhysicsHandler();
    PhysicsHandler(const PhysicsHandler&) = delete;
    PhysicsHandler& operator=(const PhysicsHandler&) = delete;

    // Body kinds. Each returns the object it made, already in the world and in bodyKinds.
    btRigidBody* addStaticPlane(const glm::vec3& normal, const glm::vec3& origin, float mass);
    // The model kinds copy the model's triangles, scaled (the dynamic kind only the corners of their
    // convex hull); the model is not kept.
    btRigidBody* addComplexStaticModel(const Model& model, const glm::vec3& position, const glm::vec3& scale);
    btRigidBody* addComplexStaticModel(std::span<const MeshSurface> meshes, const glm::vec3& position,
                                       const glm::vec3& scale);
    btRigidBody* addComplexDynamicModel(const Model& model, const glm::vec3& position, const glm::vec3& scale);
    btRigidBody* addComplexDynamicModel(std::span<const MeshSurface> meshes, const glm::vec3& position,
                                        const glm::vec3& scale);
    btRigidBody* addRigidCylinder(float height, float radius, const glm::vec3& position, float mass);
    btRigidBody* addRigidSphere(float radius, const glm::vec3& position, float mass);
    btCollisionObject* addBomb(float radius, const glm::vec3& position);
    btCollisionObject* addStar(float radius, const glm::vec3& position);

    // Refills `contacts` with what the fish overlaps after the latest step; takes mines and starfish
    // out of the world as they are listed.
    void collectContacts();
    // For a new game: every mine and starfish taken out goes back where it was, and the fish's ghost
    // back to its start, standing still.
    void restart();

    // Seconds the world moves per sub-step: a frame steps it at most once, by this much.
    static constexpr double fixedStep = 1.0 / 60.0;

    std::string name = "PhysicsHandler";
    std::unique_ptr<btDiscreteDynamicsWorld> dynamicsWorld;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfiguration;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btKinematicCharacterController> characterController;  // driven by the player
    std::unique_ptr<btPairCachingGhostObject> ghostObject;                // the fish; its origin is the fish position
    float characterHeight = 1.5f;   // full height of the fish's cylinder, world units
    float characterWidth = 0.8f;    // radius of the fish's cylinder, world units
    std::map<const btCollisionObject*, std::string> bodyKinds;  // kind name of every object made here
    std::vector<btCollisionObject*> contacts;  // overlapped in the latest collectContacts, tank planes left out

private:
    template <typename Shape, typename... Arguments>
    Shape* makeShape(Arguments&&... arguments);
    btRigidBody* makeRigidBody(btCollisionShape* shape, float mass, const btVector3& localInertia,
                               const glm::vec3& origin);
    btRigidBody* addBody(btRigidBody* body, const char* kind);
    btCollisionObject* addCollectable(float radius, const glm::vec3& position, const char* kind);
    btCollisionShape* makeStaticMeshShape(std::span<const MeshSurface> meshes, const glm::vec3& scale);
    btConvexHullShape* makeHullShape(std::span<const MeshSurface> meshes, const glm::vec3& scale);
    btTriangleMesh* keepTriangles(std::span<const MeshSurface> meshes, const glm::vec3& scale);
    void createCharacter();

    // Owned here because neither the world nor the objects release them.
    std::unique_ptr<btGhostPairCallback> ghostPairCallback;
    std::vector<std::unique_ptr<btCollisionShape>> collisionShapes;
    std::vector<std::unique_ptr<btTriangleMesh>> triangleMeshes;
    std::vector<std::unique_ptr<btCollisionObject>> collectedObjects;  // mines and starfish out of the world
};

// A Bullet transform as a column-major model matrix: basis columns, then the origin.
glm::mat4 transformMatrix(const btTransform& transform);

// The body's interpolated world transform as a column-major model matrix.
glm::mat4 bodyMatrix(const btRigidBody& body);
