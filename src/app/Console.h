#pragma once

#include <exception>
#include <string>

// GLFW's error callback: "GLFW error <code>: <description>".
void onGlfwError(int code, const char* description);

// What went wrong, from an exception that left start-up or a frame: its message, or "an unexpected
// failure without a description" for one without words, which is a failure all the same.
std::string failureReason(const std::exception& error);

// Prints "ERROR: <reason>", waits for Enter when a person is at the console, and returns exit code 1.
int failStartup(const std::string& reason);
