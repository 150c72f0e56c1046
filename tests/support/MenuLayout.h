#pragma once

#include "menu/MenuRenderer.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// Where the menu's main page puts its items in a window of `frameSize` pixels (from the top-left),
// laid out by the game's own renderer in a hidden window of this process: for tests that click the
// real game's items.
std::vector<MenuBox> mainPageItemBoxes(glm::ivec2 frameSize);

// The white pixels (every channel above 250) of an image of `width` x `height`, rows top to bottom,
// as lines of '#' for white and '.' for the rest, cropped to the white ones: a picture of the
// white text in it.
std::vector<std::string> whiteOf(const std::vector<glm::u8vec3>& rgb, int width, int height);
// The same picture of `text` as the HUD draws it in white at `scale` times 48 pixels, drawn by the
// game's own text renderer on black.
std::vector<std::string> hudTextPicture(const std::string& text, float scale);

// Opens `page` of `menu` through its items, as a player would; a failure of the test if it cannot.
void openPage(Menu& menu, MenuPage page);
