#pragma once

// What the player asks of the menu, from the keyboard or the gamepad.
enum class MenuCommand { Up, Down, Left, Right, Choose, Back };
