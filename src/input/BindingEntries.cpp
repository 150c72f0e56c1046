/*
 * Reads one section of a settings file into a list of actions with their written values, and
 * settles which of those entries stay in force. The constructor fills `given`, and keep marks an
 * entry as binding by storing its place there. settleClashes compares these places, so entries
 * have to be kept before it runs. The controls themselves stay with the caller, reached only
 * through `clash` and `takeBack`.
 */
#include "input/BindingEntries.h"

#include <ini.h>
#include <strings.h>

#include <algorithm>
#include <cassert>
#include <iostream>

namespace {

struct Collected {
    const char* section;
    std::vector<BindingEntries::Entry>& entries;
};

std::optional<Action> choosableActionNamed(const char* name)
{
    for (size_t action = 0; action < choosableActionCount; ++action) {
        if (strcasecmp(name, KeyBindings::entryOf(static_cast<Action>(action))) == 0) {
            return static_cast<Action>(action);
        }
    }
    return std::nullopt;
}

// inih's handler: collects the section's entries in the file's order, the first of each action.
int collectEntry(void* user, const char* section, const char* name, const char* value)
{
    auto& collected = *static_cast<Collected*>(user);
    const std::optional<Action> action = choosableActionNamed(name);
    const auto isAction = [&](const BindingEntries::Entry& e) { return e.action == *action; };
    // `action` is tested before none_of runs because isAction dereferences it.
    if (strcasecmp(section, collected.section) == 0 && action
        && std::none_of(collected.entries.begin(), collected.entries.end(), isAction)) {
        collected.entries.push_back({*action, value});
    }
    // Nonzero tells inih the line was handled, so other sections and unknown names are no error.
    return 1;
}

size_t indexOf(Action action)
{
    return static_cast<size_t>(action);
}

} // namespace

BindingEntries::BindingEntries(const std::string& path, const char* section) : section(section)
{
    Collected collected{section, given};
    ini_parse(path.c_str(), collectEntry, &collected);  // a file that cannot be read gives no entry
}

void BindingEntries::keep(Action action)
{
    const auto entry = std::find_if(given.begin(), given.end(), [action](const Entry& e) { return e.action == action; });
    assert(entry != given.end());
    kept[indexOf(action)] = static_cast<size_t>(entry - given.begin());
}

void BindingEntries::reject(const Entry& entry, const std::string& why, const std::string& instead) const
{
    std::cout << "ERROR: [" << section << "] " << KeyBindings::entryOf(entry.action) << " = " << entry.written << ": "
              << why << ". Using " << instead << " instead." << std::endl;
}

void BindingEntries::settleClashes(const std::function<bool(Action, Action)>& clash,
                                   const std::function<void(const Entry&, Action)>& takeBack)
{
    // Each round starts again from the first pair, since the default a loser returns to may clash
    // with a pair already passed.
    for (bool clashed = true; clashed;) {
        clashed = false;
        for (size_t one = 0; one < actionCount && !clashed; ++one) {
            for (size_t other = 0; other < one && !clashed; ++other) {
                if (!clash(static_cast<Action>(one), static_cast<Action>(other))) {
                    continue;
                }
                // With places 3 for `one` and 1 for `other`, 3 > 1 and `one` gives way. If only
                // one of them has a place, that one gives way, whatever its number.
                const bool oneGivesWay = !kept[other] || (kept[one] && *kept[one] > *kept[other]);
                const size_t loser = oneGivesWay ? one : other;
                const size_t holder = oneGivesWay ? other : one;
                assert(kept[loser]);  // two defaults never clash, so the loser was given
                // Comes before the reset, which clears the place this entry is looked up by.
                takeBack(given[*kept[loser]], static_cast<Action>(holder));
                kept[loser].reset();
                clashed = true;
            }
        }
    }
}
