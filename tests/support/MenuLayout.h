#pragma once

#include "menu/MenuRenderer.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

// Where the menu's main page puts its items in a window of `frameSize` pixels (from the top-left),
// laid out by the game's own renderer in a hidden window of this process: for tests that click the
// real game's items.
std::vector<MenuBox> mainPageItemBoxes(glm::ivec2 frameSize);

// How far the glyphs of `text` reach left and right of the pen's start, pixels, as the HUD draws
// it at `scale` times 48 pixels; computed the same way.
glm::vec2 hudTextExtent(const std::string& text, float scale);

// Opens `page` of `menu` through its items, as a player would; a failure of the test if it cannot.
void openPage(Menu& menu, MenuPage page);
