#pragma once

#include "input/KeyBindings.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The entries of the settings file that give the actions their controls, a section for each
// device ([keys], [gamepad]) with an entry named after each action (KeyBindings::entryOf), and the
// rule that settles two actions given one control.
class BindingEntries {
public:
    struct Entry {
        Action action;
        std::string written;  // its value
    };

    // The entries of [`section`] in the settings file at `path` that name a choosable action, in the
    // file's order. Section and entry names are matched in any letter case, and an entry given again
    // is a repeat: its first value counts, as for every setting. A file that cannot be read gives no
    // entry.
    BindingEntries(const std::string& path, const char* section);

    const std::vector<Entry>& entries() const { return given; }

    // The entry of `action` binds it now: its value named a control the action may have.
    void keep(Action action);

    // Prints the one line of an entry that does not bind its action, which keeps `instead`.
    void reject(const Entry& entry, const std::string& why, const std::string& instead) const;

    // Two actions whose controls `clash` cannot both keep them: the control is taken back from the
    // entry later in the file when both were given, else from the given one, by `takeBack`, which
    // gives the loser its default again. That default may clash with a given control in turn; every
    // round takes one back, so this ends, at worst with all the defaults, which never clash.
    void settleClashes(const std::function<bool(Action one, Action other)>& clash,
                       const std::function<void(const Entry& loser, Action holder)>& takeBack);

private:
    std::string section;
    std::vector<Entry> given;
    std::array<std::optional<size_t>, actionCount> kept{};  // the place in `given` of the entry binding each action
};
