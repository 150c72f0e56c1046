#include "input/KeyBindings.h"

#include "input/KeyNames.h"

#include <GLFW/glfw3.h>
#include <ini.h>
#include <strings.h>

#include <algorithm>
#include <iostream>
#include <vector>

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
    {"quit", GLFW_KEY_ESCAPE},
}};

// Play again's second and third keys, as they were before keys could be chosen.
constexpr std::array playAgainExtras = {GLFW_KEY_KP_ENTER, GLFW_KEY_R};

// An entry of [keys] as the file gives it.
struct GivenEntry {
    size_t action;
    std::string written;  // its value
};

std::optional<size_t> choosableActionNamed(const char* name)
{
    for (size_t action = 0; action < choosableActionCount; ++action) {
        if (strcasecmp(name, actions[action].entry) == 0) {
            return action;
        }
    }
    return std::nullopt;
}

// inih's handler: collects the [keys] entries in the file's order. Section and entry names are
// matched in any letter case, and an entry given again is a repeat: its first value counts, as for
// every setting.
int collectKeysEntry(void* user, const char* section, const char* name, const char* value)
{
    auto& entries = *static_cast<std::vector<GivenEntry>*>(user);
    const std::optional<size_t> action = choosableActionNamed(name);
    if (strcasecmp(section, "keys") == 0 && action
        && std::none_of(entries.begin(), entries.end(), [&](const GivenEntry& e) { return e.action == *action; })) {
        entries.push_back({*action, value});
    }
    return 1;
}

void reject(size_t action, const std::string& written, const std::string& why)
{
    std::cout << "ERROR: [keys] " << actions[action].entry << " = " << written << ": " << why << ". Using "
              << keyNameOf(actions[action].key) << " instead." << std::endl;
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

KeyBindings KeyBindings::read(const std::string& path)
{
    std::vector<GivenEntry> entries;
    ini_parse(path.c_str(), collectKeysEntry, &entries);  // a file that cannot be read gives no entry
    KeyBindings bindings;
    std::array<std::optional<size_t>, actionCount> place{};  // where each key kept stands among the entries
    std::array<std::string, actionCount> written;
    for (size_t i = 0; i < entries.size(); ++i) {
        const GivenEntry& given = entries[i];
        written[given.action] = given.written;
        if (const std::optional<int> key = givenKey(given.action, given.written)) {
            bindings.keys[given.action] = *key;
            place[given.action] = i;
        }
    }
    // A given key that another action has as well is taken back: from the entry later in the file
    // when both were given, else from the given one. Taken back, it has its default again, which a
    // given key may hold in turn; every round takes one back, so this ends, at worst with all the
    // defaults.
    for (bool clash = true; clash;) {
        clash = false;
        for (size_t one = 0; one < actionCount && !clash; ++one) {
            for (size_t other = 0; other < one && !clash; ++other) {
                if (bindings.keys[one] != bindings.keys[other]) {
                    continue;
                }
                const bool oneGivesWay = !place[other] || (place[one] && *place[one] > *place[other]);
                const size_t loser = oneGivesWay ? one : other;
                const size_t holder = oneGivesWay ? other : one;
                reject(loser, written[loser], std::string("already the key of ") + actions[holder].entry);
                bindings.keys[loser] = actions[loser].key;
                place[loser].reset();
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
