#pragma once

#include "platform/Gl.h"

// One image of the head-up display and where it sits on screen.
struct GuiTexture {
    GLuint texture = 0;
    int x = 0;          // bottom-left corner, window pixels
    int y = 0;
    int width = 0;      // on-screen size, pixels; 0 x 0 for an image that failed to load
    int height = 0;
};
