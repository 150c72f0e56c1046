#include "input/KeyBindings.h"

#include "input/KeyNames.h"

#include <GLFW/glfw3.h>
#include <INIReader.h>

#include <algorithm>
#include <iostream>

namespace {

struct ActionEntry {
    const char* entry;  // its key in [keys]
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
}};

// Play again's second and third keys, as they were before keys could be chosen.
constexpr std::array playAgainExtras = {GLFW_KEY_KP_ENTER, GLFW_KEY_R};

void reject(size_t action, const std::string& written, const std::string& why)
{
    std::cout << "ERROR: [keys] " << actions[action].entry << " = " << written << ": " << why << ". Using "
              << keyNameOf(actions[action].key) << " instead." << std::endl;
}

// The first value of an entry: a key given twice holds both values, one per line.
std::string writtenValue(const INIReader& reader, size_t action)
{
    const std::string all = reader.Get("keys", actions[action].entry, "");
    return all.substr(0, all.find('\n'));
}

// The key a given entry names, or none after its line.
std::optional<int> givenKey(size_t action, const std::string& written)
{
    const std::optional<int> key = keyCodeOf(written);
    if (!key) {
        reject(action, written, "no such key");
    } else if (*key == GLFW_KEY_ESCAPE) {
        reject(action, written, "Escape always quits");
        return std::nullopt;
    }
    return key;
}

} // namespace

KeyBindings::KeyBindings()
{
    std::transform(actions.begin(), actions.end(), keys.begin(), [](const ActionEntry& a) { return a.key; });
}

KeyBindings KeyBindings::read(const INIReader& reader)
{
    KeyBindings bindings;
    std::array<bool, actionCount> given{};
    std::array<std::string, actionCount> written;
    for (size_t action = 0; action < actionCount; ++action) {
        if (!reader.HasValue("keys", actions[action].entry)) {
            continue;
        }
        written[action] = writtenValue(reader, action);
        if (const std::optional<int> key = givenKey(action, written[action])) {
            bindings.keys[action] = *key;
            given[action] = true;
        }
    }
    // A given key that another action has as well is taken back: from the later entry when both
    // were given, else from the given one. Taken back, it has its default again, which a given key
    // may hold in turn; every round takes one back, so this ends, at worst with all the defaults.
    for (bool clash = true; clash;) {
        clash = false;
        for (size_t later = 0; later < actionCount && !clash; ++later) {
            for (size_t earlier = 0; earlier < later && !clash; ++earlier) {
                if (bindings.keys[earlier] != bindings.keys[later]) {
                    continue;
                }
                const size_t loser = given[later] ? later : earlier;
                const size_t holder = loser == later ? earlier : later;
                reject(loser, written[loser], std::string("already the key of ") + actions[holder].entry);
                bindings.keys[loser] = actions[loser].key;
                given[loser] = false;
                clash = true;
            }
        }
    }
    return bindings;
}

std::optional<Action> KeyBindings::actionOf(int key) const
{
    const auto bound = std::find(keys.begin(), keys.end(), key);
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
