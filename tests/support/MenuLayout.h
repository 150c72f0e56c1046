#pragma once

#include "menu/MenuRenderer.h"

#include <glm/glm.hpp>

#include <vector>

// Where the menu's main page puts its items in a window of `frameSize` pixels (from the top-left),
// laid out by the game's own renderer in a hidden window of this process: for tests that click the
// real game's items.
std::vector<MenuBox> mainPageItemBoxes(glm::ivec2 frameSize);

// Opens `page` of `menu` through its items, as a player would; a failure of the test if it cannot.
void openPage(Menu& menu, MenuPage page);
