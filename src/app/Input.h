#pragma once

struct GLFWwindow;

// Switches and cursor tracking of the input callbacks; they keep their values for the whole run.
struct InputState {
    bool wireframeMode = false;        // F1: polygons drawn as lines
    bool faceCulling = true;           // F2: back faces culled
    bool celShadingActivated = true;   // F4: cel shading in the lit shaders
    bool firstMouse = true;            // no cursor event seen yet
    float lastX = 0.0f;                // previous cursor position, screen coordinates
    float lastY = 0.0f;
    bool leftButtonHeld = false;
};

extern InputState input;

// GLFW callbacks. Keys act on release only; the mouse turns the fish; the wheel sets the camera distance.
void onKey(GLFWwindow* window, int key, int scancode, int action, int mods);
void onCursorPos(GLFWwindow* window, double x, double y);
void onMouseButton(GLFWwindow* window, int button, int action, int mods);
void onScroll(GLFWwindow* window, double xOffset, double yOffset);

// Registers the four callbacks on the game window: key, cursor position, mouse button, scroll.
void registerInputCallbacks(GLFWwindow* window);
