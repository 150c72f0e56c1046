#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One setting to write: `value` under `key` in [section].
struct SettingChange {
    std::string section;
    std::string key;
    std::string value;
};

// The settings file the game read, changed in place as the player changes settings in the game.
// The file is the player's own, edited by hand too: a change rewrites only the value it is about,
// and every other byte (comments, blank lines, order, sections and keys the game does not know,
// line endings) stays as it was. inih itself finds the entries, so that the file is read back
// exactly as the game reads it. Saving replaces the file whole and atomically (SavedFile).
class SettingsFile {
public:
    // The path the game read, e.g. "assets/settings.ini". A symbolic link there (the installed
    // game's, to the player's own file) is followed on every save and stays a link.
    explicit SettingsFile(std::filesystem::path file);

    // `text` with each change made in order. The value of the first entry of the change's key in
    // its section (names matched as inih matches them: without regard to case, trimmed) is
    // replaced, keeping the line's spacing, its inline comment and its line ending, and the lines
    // that continue that value go. A key the section lacks gets a line `key = value` after the
    // section's last entry; a section the text lacks is added at its end, with the key. A line the
    // new value would make longer than inih reads loses what follows the value (its inline comment).
    static std::string withChanges(const std::string& text, const std::vector<SettingChange>& changes);

    // Reads the file as it is now, makes the changes and saves it atomically; an absent file is
    // made. A file that is there but cannot be read is not replaced, nor is one that would not
    // read back each change's value as given. False after a failure, reported in one line.
    bool save(const std::vector<SettingChange>& changes) const;

    // A setting's number as the file shows it: the shortest text that reads back as the same
    // float ("0.7", "1", "12.5").
    static std::string numberText(float value);

    const std::filesystem::path& file() const { return path; }

private:
    std::filesystem::path path;
};
