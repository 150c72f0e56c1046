#pragma once

// How addModel draws a model and which body it may get. The values are the level's own numbers;
// any other value is refused with a message.
enum class VisualFlag : int {
    Textured = 0,         // texturedModels, no body
    TexturedStatic = 2,   // texturedModels, a static triangle-mesh body with physics
    TexturedDynamic = 3,  // follows a dynamic convex body; without physics it is never drawn
    Procedural = 4,       // proceduralModels, no body
    Lightmapped = 6,      // lightmappedModels, no body
};
