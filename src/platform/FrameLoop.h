#pragma once

#include <functional>
#include <string>

// Plays the game's frames: calls `frame` once a frame until it returns false or throws, then lets
// it go. Returns why a frame threw, "" when none did. The frames keep to game.frameLimiter's cap
// and to the settings' vsync.
// On the desktop the frames run here, one after another, the limiter sleeping between them. In
// the browser, which asks for a frame each time it shows the page, this returns "" at once: `frame`
// must own what the frames use, and a failure is printed there as the desktop prints one.
std::string playFrames(std::function<bool()> frame);

// Whether the game lowers its picture's quality itself while frames stay slow and the player chose
// none: in the browser, whose player has no settings file to be pointed to.
bool picksQualityItself();
