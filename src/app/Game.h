#pragma once

#include <glm/glm.hpp>

class BestRecord;
class BestRunFish;
class Bloom;
class Camera;
class FrameLimiter;
class GameClock;
class GameLanguage;
class GameRound;
class GameMenu;
class GameSounds;
class Gamepad;
class Hud;
class MenuRenderer;
class ParticleRenderer;
class Player;
class QualityStepDown;
class SlowFrameWatch;
class WorldHandler;

// The game's single instances. Start-up creates each once and publishes it here; they are never
// destroyed or replaced. Input callbacks, the world factories and the frame code reach them here.
struct Game {
    // The pixels the window really has. Full screen takes the monitor's mode, which need not be
    // the size the settings ask for; everything sized to the window uses this.
    glm::ivec2 frameSize{0};
    // The window's size in the cursor's coordinates, which on a HiDPI screen are fewer than its pixels.
    glm::ivec2 windowSize{0};
    WorldHandler* world = nullptr;
    Bloom* bloom = nullptr;
    ParticleRenderer* particleRenderer = nullptr;
    Player* player = nullptr;
    Camera* camera = nullptr;
    Hud* hud = nullptr;
    GameClock* clock = nullptr;  // the pause and the shaders' animation time
    GameRound* round = nullptr;  // the game being played
    GameSounds* sounds = nullptr;  // none while the game is silent (no audio device)
    BestRecord* bestRecord = nullptr;  // the best time and its run, saved off the frame
    BestRunFish* bestRunFish = nullptr;  // the best run's fish, racing the player
    Gamepad* gamepad = nullptr;
    GameMenu* menu = nullptr;             // the pause's menu and the first start's card
    MenuRenderer* menuRenderer = nullptr;
    SlowFrameWatch* slowFrames = nullptr;  // tells a slow machine of the quality setting, once
    QualityStepDown* qualityStepDown = nullptr;  // where the game finds its quality itself; else none
    FrameLimiter* frameLimiter = nullptr;  // the main loop's cap on frames a second
    GameLanguage* language = nullptr;      // the on-screen texts' language
};

extern Game game;
