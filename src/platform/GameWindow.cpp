#include "platform/GameWindow.h"

#include "platform/Gl.h"
#include "platform/Glfw.h"

void setInitialGlState(int width, int height)
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // The context starts with a viewport of the size the window was made at; a full-screen window
    // may have been given the monitor's size since.
    glViewport(0, 0, width, height);
}
