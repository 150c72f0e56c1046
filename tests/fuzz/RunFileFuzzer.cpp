// libFuzzer target over the best run's reader: each input is the bytes of a run file, read as the
// game reads it at start-up, and read once more with the fingerprint at its end made right, so that
// the checks behind the fingerprint are reached too. Besides the sanitizers' own findings, an input
// fails when it breaks one of the reader's promises:
// - it gives either a run or a reason, never both or neither;
// - a run it gives is written back to the very same bytes;
// - a run it gives replays to finite poses at any time, within the run's own places.
#include "save/Fingerprint.h"
#include "save/RunFile.h"

#include "fuzz/FuzzTarget.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The seeds in tests/fuzz/corpus/runs are written for this tank.
constexpr std::uint64_t tank = 1;

bool isFinite(const FishPose& pose)
{
    return std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.position.z)
           && std::isfinite(pose.yaw) && std::isfinite(pose.pitch);
}

void readAndCheck(std::string_view bytes)
{
    const runFile::Decoded decoded = runFile::decode(bytes, tank);
    require(decoded.run.has_value() == decoded.failure.empty(), "a run or a reason");
    if (!decoded.run) {
        return;
    }
    const RecordedRun& run = *decoded.run;
    require(runFile::encode(run, tank) == bytes, "a run read is written back to the same bytes");
    for (const double time : {-1.0, 0.0, run.seconds * 0.37, run.seconds * 0.5, run.seconds, run.seconds + 1.0}) {
        require(isFinite(run.poseAt(time)), "a finite pose at any time");
    }
}

// The bytes with their last eight replaced by the fingerprint of the rest, as the writer ends them.
std::string withTheirFingerprint(std::string_view bytes)
{
    std::string fixed(bytes.substr(0, bytes.size() - 8));
    std::uint64_t hash = fingerprintOf(fixed);
    for (int i = 0; i < 8; ++i, hash >>= 8) {
        fixed.push_back(static_cast<char>(hash & 0xffu));
    }
    return fixed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    readAndCheck(bytes);
    if (size >= 8) {
        readAndCheck(withTheirFingerprint(bytes));
    }
    return 0;
}
