#include "menu/ActionLabels.h"

#include <array>

namespace {

constexpr std::array<const char*, actionCount> labels = {
    "Swim forward", "Swim back", "Swim left", "Swim right", "Boost", "Pause and menu", "Sound off and on",
    "Play again", "Ghost of the best run", "Wireframe", "Back-face culling", "Collision shapes", "Cel shading",
    "Head-up display", "Bloom", "Quit",
};

} // namespace

const char* actionLabelOf(Action action)
{
    return labels[static_cast<std::size_t>(action)];
}
