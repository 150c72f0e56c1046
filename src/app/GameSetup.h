#pragma once

#include "app/FrameLighting.h"
#include "render/ModelFileCache.h"

class PhysicsHandler;

// Creates the game's single instances in start-up order, publishes each in `game`, furnishes the
// tank and returns the two lights. Needs the window's GL context current.
SceneLights createGame(PhysicsHandler& physics);

// Places every object of the level through the world factories, in layout order. `modelFiles`
// may hold the level's model files imported ahead; they go when the call returns or throws, and
// their importer thread with them.
void furnishScene(ModelFileCache modelFiles);
