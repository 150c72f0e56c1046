#pragma once

#include "save/RegularFile.h"

#include <optional>
#include <string>
#include <utility>

// What one of the player's files holds, as the game judged it on reading it. A file the game could
// not read, or read and could not make sense of, may hold what the player would miss (a best time
// on a disk that failed for a moment, a run of a newer version of the game): no save replaces it.
template <typename Contents>
struct Kept {
    enum class State {
        Nothing,     // no file: nothing kept yet
        Held,        // the file holds `contents`
        Foreign,     // a whole file the game has no use for here (a run of another tank layout)
        Unreadable,  // the file could not be read, or is no regular file
        Invalid,     // the file was read and holds nothing the game takes
    };

    // Nothing when the file is absent; otherwise unreadable, or invalid as `tooLarge` when it is larger
    // than its contents can be.
    static Kept unread(const RegularFile& file, std::string tooLarge)
    {
        switch (file.found) {
        case RegularFile::Found::Absent: return {};
        case RegularFile::Found::TooLarge: return {State::Invalid, std::nullopt, std::move(tooLarge)};
        default: return {State::Unreadable, std::nullopt, file.reason};
        }
    }

    // A save may put new contents in the file's place: nothing is lost that the game did not judge.
    bool mayBeReplaced() const { return state == State::Nothing || state == State::Held || state == State::Foreign; }

    State state = State::Nothing;
    std::optional<Contents> contents;  // with Held
    std::string reason;                // why there are none, with Foreign, Unreadable and Invalid
};
