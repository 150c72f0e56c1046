#pragma once

#include "game/RecordedRun.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The best run's file, little-endian binary:
//   "BRINERUN", the format (u32), the fingerprint of the tank layout it was recorded in (u64), the
//   win's game time (f64), the number of samples (u32) and of pickups (u32); each sample as
//   position x, y, z, yaw and pitch (f32); each pickup as its time (f64) and place x, y, z (f32);
//   last the fingerprint (u64) of every byte before it.
namespace runFile {

constexpr std::uint32_t format = 1;
constexpr size_t largestPickupCount = 256;
// The file of the longest run that is kept, with room to spare.
constexpr size_t largestSize = 4 * 1024 * 1024;

std::string encode(const RecordedRun& run, std::uint64_t layout);

// A file's bytes as a run, or why they are none: "not a run file", "written by a newer version of
// the game (format N)", "recorded in another tank layout", "truncated", "damaged".
struct Decoded {
    std::optional<RecordedRun> run;
    std::string failure;       // empty with a run
    bool otherLayout = false;  // a whole run file, of another tank layout: of no use to this game
};
Decoded decode(std::string_view bytes, std::uint64_t layout);

} // namespace runFile
