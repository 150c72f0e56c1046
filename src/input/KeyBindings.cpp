/*
 * Builds the table of one key per action from the defaults and the player's settings, and looks it
 * up both ways. Reading starts from a full set of defaults, lays the usable entries over it and
 * only then settles clashes, so an action whose entry is refused still has a key. Both tables here
 * are indexed by the value of Action, so their order has to follow that enum.
 */
#include "input/KeyBindings.h"

#include "input/BindingEntries.h"
#include "input/KeyNames.h"

#include "platform/Glfw.h"

#include <algorithm>
#include <cassert>

namespace {

// A row does not name its Action: its place in the table does, so a row added or moved without the
// enum shifts the keys of the actions after it.
struct ActionEntry {
    const char* entry;  // its entry in [keys] and [gamepad]
    int key;            // GLFW key code by default
};

// In the order of Action.
constexpr std::array<ActionEntry, actionCount> actions = {{
    {"forward", GLFW_KEY_W},
    {"back", GLFW_KEY_S},
    {"left", GLFW_KEY_A},
    {"right", GLFW_KEY_D},
    {"boost", GLFW_KEY_SPACE},
    {"pause", GLFW_KEY_P},
    {"mute", GLFW_KEY_M},
    {"play_again", GLFW_KEY_ENTER},
    {"ghost", GLFW_KEY_G},
    {"wireframe", GLFW_KEY_F1},
    {"face_culling", GLFW_KEY_F2},
    {"collision_shapes", GLFW_KEY_F3},
    {"cel_shading", GLFW_KEY_F4},
    {"hud", GLFW_KEY_F5},
    {"bloom", GLFW_KEY_F6},
    {"quit", GLFW_KEY_ESCAPE},
}};

// Play again's second and third keys, as they were before keys could be chosen.
constexpr std::array playAgainExtras = {GLFW_KEY_KP_ENTER, GLFW_KEY_R};

void reject(const BindingEntries& entries, const BindingEntries::Entry& entry, const std::string& why)
{
    entries.reject(entry, why, keyNameOf(KeyBindings::defaultKeyOf(entry.action)));
}

// The key a given entry names, or none after its line.
std::optional<int> givenKey(const BindingEntries& entries, const BindingEntries::Entry& entry)
{
    const std::optional<int> key = keyCodeOf(entry.written);
    if (!key) {
        reject(entries, entry, "no such key");
    } else if (*key == GLFW_KEY_ESCAPE) {
        // Turned away here because set() asserts that it never gets Escape.
        reject(entries, entry, "Escape always quits");
        return std::nullopt;
    }
    // Still empty after the "no such key" line, so both refusals reach the caller as none.
    return key;
}

} // namespace

KeyBindings::KeyBindings()
{
    std::transform(actions.begin(), actions.end(), keys.begin(), [](const ActionEntry& a) { return a.key; });
}

KeyBindings KeyBindings::read(const std::string& path)
{
    BindingEntries entries(path, "keys");
    KeyBindings bindings;
    // All entries are applied before any clash is looked for, so two actions can swap keys: with
    // forward = S and back = W, neither key is held twice at the end.
    for (const BindingEntries::Entry& entry : entries.entries()) {
        if (const std::optional<int> key = givenKey(entries, entry)) {
            bindings.set(entry.action, *key);
            entries.keep(entry.action);
        }
    }
    // Both lambdas work on the bindings themselves, so a comparison made after a loser went back
    // to its default key sees that default.
    entries.settleClashes([&bindings](Action one, Action other) { return bindings.keyOf(one) == bindings.keyOf(other); },
                          [&](const BindingEntries::Entry& loser, Action holder) {
                              reject(entries, loser, std::string("already the key of ") + entryOf(holder));
                              bindings.set(loser.action, defaultKeyOf(loser.action));
                          });
    return bindings;
}

void KeyBindings::set(Action action, int key)
{
    assert(action != Action::Quit && key != GLFW_KEY_ESCAPE);  // Escape is Quit's alone
    keys[static_cast<size_t>(action)] = key;
}

std::optional<Action> KeyBindings::actionOf(int key) const
{
    const auto bound = std::find(keys.begin(), keys.end(), key);
    // The table comes before the extras: once forward is given R, R swims and no longer plays
    // again.
    if (bound != keys.end()) {
        return static_cast<Action>(bound - keys.begin());
    }
    if (std::find(playAgainExtras.begin(), playAgainExtras.end(), key) != playAgainExtras.end()) {
        return Action::PlayAgain;
    }
    return std::nullopt;
}

const char* KeyBindings::entryOf(Action action)
{
    return actions[static_cast<size_t>(action)].entry;
}

int KeyBindings::defaultKeyOf(Action action)
{
    return actions[static_cast<size_t>(action)].key;
}
