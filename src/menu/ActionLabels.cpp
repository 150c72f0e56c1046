/*
 * Keeps the English labels in a constant table and translates at each call, so a change of
 * language shows at the next call.
 */
#include "menu/ActionLabels.h"

#include "language/Translation.h"

#include <array>

namespace {

// Indexed by the action's number: the rows must follow the order of Action.
constexpr std::array<const char*, actionCount> labels = {
    N_("Swim forward"), N_("Swim back"), N_("Swim left"), N_("Swim right"), N_("Boost"), N_("Pause and menu"), N_("Sound off and on"),
    N_("Play again"), N_("Ghost of the best run"), N_("Wireframe"), N_("Back-face culling"), N_("Collision shapes"), N_("Cel shading"),
    N_("Head-up display"), N_("Bloom"), N_("Quit"),
};

} // namespace

const char* actionLabelOf(Action action)
{
    return tr(labels[static_cast<std::size_t>(action)]);
}
