#pragma once

// The program: start-up, the main loop and shut-down. Returns the process exit code.
int runApplication();
