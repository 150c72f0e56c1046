#pragma once

#include "support/GameRun.h"

#include <glm/glm.hpp>

#include <string>

// Steers the real game's fish from outside as a player would: the mouse turns it (dragging with the
// left button in a window, plainly in full screen, where the cursor is captured) and W swims. It keeps
// its own account of where the fish is: at a software renderer's frame rates every frame takes one
// physics step, so W held for n frames swims n steps of a third of a unit along the fish's front.
class FishPilot {
public:
    FishPilot(GameRun& game, bool fullScreen);

    // Taps a key (the game acts when it goes up), sent the way all of the pilot's input is.
    void tap(const std::string& key) const;
    // Turns the wheel `clicks` times, forward (camera nearer) when positive.
    void scroll(int clicks) const;
    // Holds a key down or lets it go.
    void press(const std::string& key) const;
    void release(const std::string& key) const;

    // Turns the fish from where it is to face `target`.
    void face(const glm::vec3& target);
    // Faces `target` from where the fish is and swims `distance` units towards it (all the way
    // when not given); returns false if the game ended on the way.
    bool swimTowards(const glm::vec3& target, float distance = -1.0f);

    glm::vec3 position{0.0f, -40.0f, 45.0f};  // the fish's start, world units
    float yaw = -90.0f;                       // degrees, as the game starts it
    float pitch = 0.0f;                       // degrees

private:
    // Input for the game: focused first in a window; as it is in full screen, which has the focus
    // and would otherwise release and recapture the cursor, turning the fish unasked.
    void send(const std::string& xdotoolCommands) const;
    void turnTo(float wantedYaw, float wantedPitch);
    void moveMouse(int dx, int dy);

    GameRun& game;
    bool fullScreen;
};
