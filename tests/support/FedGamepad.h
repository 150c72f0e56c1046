#pragma once

#include "input/GamepadSource.h"

// A gamepad that a test holds in its hand: each read gives what the test last put in `reading`.
class FedGamepad : public GamepadSource {
public:
    std::optional<PadReading> read() override { return reading; }

    std::optional<PadReading> reading;  // none: no pad plugged in
};
