/*
 * Defines the one shared game object, whose pointers start out null.
 */
#include "app/Game.h"

Game game;
