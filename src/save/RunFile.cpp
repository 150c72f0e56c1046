/*
 * Turns a recorded run into bytes and back, with Writer and Reader mirroring each other field by
 * field. Decoding goes from the cheapest check to the dearest: the opening letters, the size, the
 * format, the size the counts ask for, the fingerprint, the layout, and last the values
 * themselves. Reader does not check bounds, so that order also keeps it inside the bytes. A change
 * to the fields must be made in encode, decode and the size constants together.
 */
#include "save/RunFile.h"

#include "save/Fingerprint.h"

#include <cmath>
#include <cstring>

namespace runFile {
namespace {

// The bits of one number as another type of the same size: std::bit_cast, which the browser's C++
// library lacks.
template <typename To, typename From>
To sameBits(From value)
{
    static_assert(sizeof(To) == sizeof(From));
    To bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

constexpr std::string_view magic = "BRINERUN";
// Magic, format, layout, seconds and the two counts: 36 bytes, so a run without samples or pickups
// would take 44 with its hash.
constexpr size_t headerSize = 8 + 4 + 8 + 8 + 4 + 4;
constexpr size_t sampleSize = 5 * 4;
constexpr size_t pickupSize = 8 + 3 * 4;
constexpr size_t hashSize = 8;
constexpr float farthest = 1e5f;       // world units; the tank is a hundred wide
constexpr float mostTurned = 1e7f;     // degrees of yaw; a mouse turns a few thousand in a game

class Writer {
public:
    void u32(std::uint32_t value) { little(value, 4); }
    void u64(std::uint64_t value) { little(value, 8); }
    void f32(float value) { u32(sameBits<std::uint32_t>(value)); }
    void f64(double value) { u64(sameBits<std::uint64_t>(value)); }
    void vec3(const glm::vec3& value)
    {
        f32(value.x);
        f32(value.y);
        f32(value.z);
    }

    std::string bytes;

private:
    // Lowest byte first, by shifting, so the file is the same whatever the machine's own byte
    // order: 258 as a u32 becomes the bytes 2, 1, 0, 0.
    void little(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
        }
    }
};

// Reads from bytes whose length the caller has checked.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    float f32() { return sameBits<float>(u32()); }
    double f64() { return sameBits<double>(u64()); }
    glm::vec3 vec3()
    {
        const float x = f32();
        const float y = f32();
        return {x, y, f32()};
    }
    void skip(size_t count) { at += count; }

private:
    std::uint64_t little(int count)
    {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            // Without the unsigned char a byte from 0x80 up could be taken as negative and set all
            // the higher bits; the widening comes first because the shift goes up to 56.
            value |= std::uint64_t{static_cast<unsigned char>(bytes[at++])} << (8 * i);
        }
        return value;
    }

    std::string_view bytes;
    size_t at = 0;
};

bool isPlace(const glm::vec3& place)
{
    return std::isfinite(place.x) && std::isfinite(place.y) && std::isfinite(place.z)
           && std::abs(place.x) <= farthest && std::abs(place.y) <= farthest && std::abs(place.z) <= farthest;
}

// The pitch needs no isfinite: a NaN or an infinity already fails the comparison with 90.
bool isPose(const FishPose& pose)
{
    return isPlace(pose.position) && std::isfinite(pose.yaw) && std::abs(pose.yaw) <= mostTurned
           && std::abs(pose.pitch) <= 90.0f;
}

// A run as the game records it: every value in its range, the samples as many as its time asks,
// the pickups in order within it.
bool isPlausible(const RecordedRun& run)
{
    // Written as a negated range so that a NaN time, for which every comparison is false, is
    // turned away.
    if (!(run.seconds >= 0.0 && run.seconds <= RecordedRun::longestRun)
        || run.samples.size() != RecordedRun::sampleCountFor(run.seconds)) {
        return false;
    }
    for (const FishPose& pose : run.samples) {
        if (!isPose(pose)) {
            return false;
        }
    }
    double previous = 0.0;
    for (const RunPickup& pickup : run.pickups) {
        // Equal times are allowed: in a run of 5 seconds, pickups at 2, 2 and 5 pass, while 3
        // followed by 2 does not.
        if (!(pickup.time >= previous && pickup.time <= run.seconds) || !isPlace(pickup.place)) {
            return false;
        }
        previous = pickup.time;
    }
    return true;
}

Decoded failed(std::string reason)
{
    return {std::nullopt, std::move(reason), false};
}

} // namespace

std::string encode(const RecordedRun& run, std::uint64_t layout)
{
    Writer out;
    out.bytes.reserve(headerSize + run.samples.size() * sampleSize + run.pickups.size() * pickupSize + hashSize);
    out.bytes.append(magic);
    out.u32(format);
    out.u64(layout);
    out.f64(run.seconds);
    out.u32(static_cast<std::uint32_t>(run.samples.size()));
    out.u32(static_cast<std::uint32_t>(run.pickups.size()));
    for (const FishPose& pose : run.samples) {
        out.vec3(pose.position);
        out.f32(pose.yaw);
        out.f32(pose.pitch);
    }
    for (const RunPickup& pickup : run.pickups) {
        out.f64(pickup.time);
        out.vec3(pickup.place);
    }
    // The argument is worked out before u64 appends anything, so the fingerprint does not cover
    // itself.
    out.u64(fingerprintOf(out.bytes));
    return out.bytes;
}

Decoded decode(std::string_view bytes, std::uint64_t layout)
{
    // Compares only as many letters as there are, so a file cut off at "BRINE", or an empty one,
    // is called truncated further down.
    if (bytes.substr(0, magic.size()) != magic.substr(0, bytes.size())) {
        return failed("not a run file");
    }
    if (bytes.size() > largestSize) {
        return failed("too large");
    }
    if (bytes.size() < headerSize) {
        return failed("truncated");
    }
    Reader in(bytes);
    in.skip(magic.size());
    const std::uint32_t version = in.u32();
    // Comes before the sizes are worked out, as those hold for this format only.
    if (version > format) {
        return failed("written by a newer version of the game (format " + std::to_string(version) + ")");
    }
    const std::uint64_t recordedLayout = in.u64();
    RecordedRun run;
    run.seconds = in.f64();
    const size_t sampleCount = in.u32();
    const size_t pickupCount = in.u32();
    // Three samples and one pickup make 36 + 60 + 20 + 8 = 124 bytes.
    const size_t size = headerSize + sampleCount * sampleSize + pickupCount * pickupSize + hashSize;
    if (bytes.size() < size) {
        return failed("truncated");
    }
    Reader hash(bytes.substr(size - hashSize));
    if (version != format || bytes.size() != size || pickupCount > largestPickupCount
        || hash.u64() != fingerprintOf(bytes.substr(0, size - hashSize))) {
        return failed("damaged");
    }
    // Only after the fingerprint has matched, so that otherLayout is never set for a damaged file.
    if (recordedLayout != layout) {
        return {std::nullopt, "recorded in another tank layout", true};
    }
    run.samples.resize(sampleCount);
    for (FishPose& pose : run.samples) {
        pose.position = in.vec3();
        pose.yaw = in.f32();
        pose.pitch = in.f32();
    }
    run.pickups.resize(pickupCount);
    for (RunPickup& pickup : run.pickups) {
        pickup.time = in.f64();
        pickup.place = in.vec3();
    }
    // A matching fingerprint shows that the bytes are unchanged, not that their values are in
    // range.
    if (!isPlausible(run)) {
        return failed("damaged");
    }
    return {std::move(run), "", false};
}

} // namespace runFile
