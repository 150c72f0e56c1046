#pragma once

#include "app/FrameLighting.h"
#include "render/ModelFileCache.h"

class PhysicsHandler;

// Creates the game's single instances in start-up order, publishes each in `game`, furnishes the
// tank and returns the two lights. Needs the window's GL context current.
SceneLights createGame(PhysicsHandler& physics);

// Places every object of the level through the world factories, in layout order. `modelFiles`
// may hold the level's model files imported ahead; the world lets them go when done.
void furnishScene(ModelFileCache modelFiles);
