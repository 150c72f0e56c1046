#pragma once

#include <string>

// GLFW's error callback: "GLFW error <code>: <description>".
void onGlfwError(int code, const char* description);

// Prints "ERROR: <reason>", waits for Enter when a person is at the console, and returns exit code 1.
int failStartup(const std::string& reason);
