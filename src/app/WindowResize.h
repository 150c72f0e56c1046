#pragma once

#include <glm/glm.hpp>

struct GLFWwindow;

// The window took a new size: `framebuffer` pixels, `window` in the cursor's coordinates (the two
// differ on a HiDPI screen). Everything drawn takes the framebuffer's size: game.frameSize, the
// viewport, the bloom's targets, the camera's aspect, the HUD's texts and images, the menu, which
// also scales the pointer from the window's coordinates to the framebuffer's. Nothing is read from
// disk. A size unchanged changes nothing; so does a zero one (a minimised window).
void followWindowSize(glm::ivec2 framebuffer, glm::ivec2 window);

// GLFW's framebuffer-size callback: follows the new size with the window's own read from GLFW.
void onFramebufferSize(GLFWwindow* window, int width, int height);
