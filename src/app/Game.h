#pragma once

class Bloom;
class Camera;
class Hud;
class ParticleRenderer;
class Player;
class WorldHandler;

// The game's single instances. Start-up creates each once and publishes it here; they are never
// destroyed or replaced. Input callbacks, the world factories and the frame code reach them here.
struct Game {
    WorldHandler* world = nullptr;
    Bloom* bloom = nullptr;
    ParticleRenderer* particleRenderer = nullptr;
    Player* player = nullptr;
    Camera* camera = nullptr;
    Hud* hud = nullptr;
};

extern Game game;
