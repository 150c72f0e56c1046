#pragma once

#include <functional>
#include <string>

// Plays the game's frames: calls `frame` once a frame until it returns false or throws, then lets
// it go. Returns why a frame threw, "" when none did.
// On the desktop the frames run here, one after another. In the browser, which asks for a frame
// each time it shows the page, this returns "" at once: `frame` must own what the frames use, and
// a failure is printed there as the desktop prints one.
std::string playFrames(std::function<bool()> frame);

// Whether the game lowers its picture's quality itself while frames stay slow and the player chose
// none: in the browser, whose player has no settings file to be pointed to.
bool picksQualityItself();
