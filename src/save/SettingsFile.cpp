#include "save/SettingsFile.h"

#include "save/NumberText.h"
#include "save/SavedFile.h"

#include <ini.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>
#include <functional>
#include <optional>
#include <system_error>

namespace {

// Far beyond any settings file; a stray huge file there is not copied through memory on a change.
constexpr std::size_t largestFile = 1 << 20;
// inih reads a line in pieces of at most this many bytes and parses each piece as a line of its
// own: a longer line is two or more lines to the game.
constexpr std::size_t longestPiece = INI_MAX_LINE - 1;
// More links in a row than the system itself follows: a loop.
constexpr int mostLinks = 40;

// One value inih reports, placed in the text.
struct Entry {
    std::string section;     // as inih reports them
    std::string name;
    bool continuation;       // an indented line going on with the value of the entry before it
    std::size_t pieceStart;  // the piece of a line inih read it from, its line end included
    std::size_t pieceEnd;
    std::size_t valueStart;  // the value inih reports, inside the piece
    std::size_t valueEnd;
};

// inih's walk through a text, fed the text piece by piece as fgets feeds it a file when the game
// reads the settings; so a NUL byte ends a line's text for inih here as it does there.
struct Walk {
    const std::string& text;
    std::size_t next = 0;         // where the next piece starts
    const char* piece = nullptr;  // inih's copy of the latest piece
    std::size_t pieceStart = 0;
    std::size_t pieceLength = 0;
    std::vector<Entry> entries;
};

char* readPiece(char* buffer, int size, void* stream)
{
    Walk& walk = *static_cast<Walk*>(stream);
    if (walk.next >= walk.text.size() || size < 2) {
        return nullptr;
    }
    const std::size_t lineEnd = walk.text.find('\n', walk.next);
    const std::size_t through = lineEnd == std::string::npos ? walk.text.size() : lineEnd + 1;
    const std::size_t length = std::min(through - walk.next, static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, walk.text.data() + walk.next, length);
    buffer[length] = '\0';
    walk.piece = buffer;
    walk.pieceStart = walk.next;
    walk.pieceLength = length;
    walk.next += length;
    return buffer;
}

// inih reports a name and a value as pointers into its copy of the piece, but the name of a
// continuation from a buffer of its own: where they point places them in the text.
bool inPiece(const Walk& walk, const char* pointer)
{
    return std::greater_equal<const char*>()(pointer, walk.piece)
        && std::less_equal<const char*>()(pointer, walk.piece + walk.pieceLength);
}

int noteEntry(void* user, const char* section, const char* name, const char* value)
{
    Walk& walk = *static_cast<Walk*>(user);
    assert(inPiece(walk, value));
    const std::size_t valueStart = walk.pieceStart + static_cast<std::size_t>(value - walk.piece);
    walk.entries.push_back({section, name, !inPiece(walk, name), walk.pieceStart, walk.pieceStart + walk.pieceLength,
                            valueStart, valueStart + std::strlen(value)});
    return 1;
}

std::vector<Entry> entriesOf(const std::string& text)
{
    Walk walk{text, 0, nullptr, 0, 0, {}};
    ini_parse_stream(readPiece, &walk, noteEntry, &walk);
    return std::move(walk.entries);
}

std::string trimmed(const std::string& name)
{
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(name.begin(), name.end(), isSpace);
    const auto last = std::find_if_not(name.rbegin(), name.rend(), isSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

// A section's or a key's name as inih's reader compares them.
std::string compared(const std::string& name)
{
    std::string lower = trimmed(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool inSection(const Entry& entry, const SettingChange& change)
{
    return compared(entry.section) == compared(change.section);
}

bool isOf(const Entry& entry, const SettingChange& change)
{
    return inSection(entry, change) && compared(entry.name) == compared(change.key);
}

// The line end of the text's first line, for the lines a change adds.
std::string lineEndOf(const std::string& text)
{
    const std::size_t end = text.find('\n');
    return end != std::string::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

bool endsLine(const std::string& text, std::size_t at)
{
    return at == 0 || text[at - 1] == '\n';
}

std::string entryLine(const SettingChange& change, const std::string& lineEnd)
{
    return trimmed(change.key) + " = " + change.value + lineEnd;
}

// Where the entry's line ends, its line end included: where its piece ends, or after the line
// end that follows a piece of inih's longest (inih reads that line end as a blank line).
std::size_t lineEndAfter(const std::string& text, const Entry& entry)
{
    if (text[entry.pieceEnd - 1] == '\n') {
        return entry.pieceEnd;
    }
    for (const char* end : {"\n", "\r\n"}) {
        if (text.compare(entry.pieceEnd, std::strlen(end), end) == 0) {
            return entry.pieceEnd + std::strlen(end);
        }
    }
    return entry.pieceEnd;
}

// The entry's line, up to `end`, with `value` in place of its own, and ending a line. A piece cut
// off a longer line gets a line end of its own, so that the rest of that line stays the line inih
// made of it.
std::string rewrittenLine(const std::string& text, const Entry& entry, std::size_t end, const std::string& value)
{
    std::size_t contentEnd = end;
    std::string lineEnd;
    if (text[end - 1] == '\n') {
        contentEnd -= text[end - 2] == '\r' ? 2 : 1;  // the entry's name and value come first
        lineEnd = text.substr(contentEnd, end - contentEnd);
    } else if (end < text.size()) {
        lineEnd = lineEndOf(text);
    }
    const std::string before = text.substr(entry.pieceStart, entry.valueStart - entry.pieceStart);
    const std::string after = text.substr(entry.valueEnd, contentEnd - entry.valueEnd);
    const bool fits = before.size() + value.size() + after.size() <= longestPiece;
    return before + value + (fits ? after : "") + lineEnd;
}

// The text with the first entry of the change's key given the change's value, and the lines that
// continue that entry's value taken out.
std::string withValueReplaced(const std::string& text, const std::vector<Entry>& entries,
                              std::vector<Entry>::const_iterator entry, const SettingChange& change)
{
    std::size_t kept = lineEndAfter(text, *entry);
    std::string changed = text.substr(0, entry->pieceStart) + rewrittenLine(text, *entry, kept, change.value);
    for (auto next = entry + 1; next != entries.end() && next->continuation; ++next) {
        // A name too long for inih's buffer is cut short for its continuations: they count as
        // another key's.
        if (isOf(*next, change)) {
            changed += text.substr(kept, next->pieceStart - kept);
            kept = next->pieceEnd;
        }
    }
    return changed + text.substr(kept);
}

std::string withLineAt(const std::string& text, std::size_t at, const std::string& line)
{
    const std::string lineEnd = lineEndOf(text);
    return text.substr(0, at) + (endsLine(text, at) ? "" : lineEnd) + line + text.substr(at);
}

std::string withSectionAdded(const std::string& text, const SettingChange& change)
{
    const std::string lineEnd = lineEndOf(text);
    std::string added = text;
    if (!added.empty()) {
        added += (endsLine(added, added.size()) ? "" : lineEnd) + lineEnd;
    }
    return added + "[" + trimmed(change.section) + "]" + lineEnd + entryLine(change, lineEnd);
}

std::string withChange(const std::string& text, const SettingChange& change)
{
    const std::vector<Entry> entries = entriesOf(text);
    const auto first = std::find_if(entries.begin(), entries.end(), [&change](const Entry& entry) {
        return !entry.continuation && isOf(entry, change);
    });
    if (first != entries.end()) {
        return withValueReplaced(text, entries, first, change);
    }
    const auto last = std::find_if(entries.rbegin(), entries.rend(),
                                   [&change](const Entry& entry) { return inSection(entry, change); });
    if (last != entries.rend()) {
        return withLineAt(text, lineEndAfter(text, *last), entryLine(change, lineEndOf(text)));
    }
    return withSectionAdded(text, change);
}

// Why `text` does not give the value of each change as the game reads it (the first value of its
// key); none when it does. Of changes to one key the last counts.
std::optional<std::string> unheldChange(const std::string& text, const std::vector<SettingChange>& changes)
{
    const std::vector<Entry> entries = entriesOf(text);
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const auto sameKey = [&change](const SettingChange& other) {
            return compared(other.section) == compared(change->section) && compared(other.key) == compared(change->key);
        };
        if (std::any_of(change + 1, changes.end(), sameKey)) {
            continue;
        }
        const auto read = std::find_if(entries.begin(), entries.end(),
                                       [&change](const Entry& entry) { return isOf(entry, *change); });
        if (read == entries.end() || text.compare(read->valueStart, read->valueEnd - read->valueStart, change->value) != 0) {
            // Not the value itself: it may hold a line break.
            return "the value given for [" + change->section + "] " + change->key + " would not read back";
        }
    }
    return std::nullopt;
}

// The file a chain of symbolic links at `path` ends in, whether it is there or not; `path` itself
// when it is no link. A loop is left to the reading of the file to report.
std::filesystem::path linkTarget(std::filesystem::path path)
{
    std::error_code error;
    for (int links = 0; links < mostLinks && std::filesystem::is_symlink(path, error); ++links) {
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) {
            break;
        }
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Saves `contents` over the file with the permissions the file had: the new file is made private
// to its owner, and a player's file another program reads (or shares) must stay as the player set it.
bool saveKeepingMode(const SavedFile& stored, const std::string& contents)
{
    std::error_code noFile;
    const std::filesystem::file_status before = std::filesystem::status(stored.file(), noFile);
    const std::filesystem::path temporary = stored.writeTemporary(contents);
    if (temporary.empty()) {
        return false;
    }
    if (!noFile && std::filesystem::exists(before)) {
        std::error_code unchanged;
        std::filesystem::permissions(temporary, before.permissions(), unchanged);
    }
    return stored.replaceWith(temporary);
}

} // namespace

SettingsFile::SettingsFile(std::filesystem::path file) : path(std::move(file))
{
}

std::string SettingsFile::withChanges(const std::string& text, const std::vector<SettingChange>& changes)
{
    std::string changed = text;
    for (const SettingChange& change : changes) {
        changed = withChange(changed, change);
    }
    return changed;
}

bool SettingsFile::save(const std::vector<SettingChange>& changes) const
{
    const SavedFile stored(linkTarget(path), "the settings");
    const RegularFile file = stored.read(largestFile);
    if (!file.wasRead() && file.found != RegularFile::Found::Absent) {
        stored.reportKeptUnsaved("it could not be read (" + file.reason + ")");
        return false;
    }
    const std::string changed = withChanges(file.bytes, changes);
    if (const std::optional<std::string> unheld = unheldChange(changed, changes)) {
        stored.reportSaveFailure(*unheld);
        return false;
    }
    return saveKeepingMode(stored, changed);
}

std::string SettingsFile::numberText(float value)
{
    return numberText::shortest(value);
}
