#pragma once

#include <string>

// "Frame rate: " and the first four characters of 1 / deltaTime printed with "%f", then "fps":
// "59.9", "144.", "1000", "9.87", or "inf" for a zero frame time.
std::string frameRateText(float deltaTime);
