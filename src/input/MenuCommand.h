#pragma once

// What the gamepad tells the in-game menu: a move of its selection, or its selected item chosen, or
// a step back out.
enum class MenuCommand { Up, Down, Left, Right, Choose, Back };
