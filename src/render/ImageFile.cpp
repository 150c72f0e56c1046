#include "render/ImageFile.h"

#include "save/RegularFile.h"

#include <stb_image.h>

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace {

// stb_image 2.27 trusts parts of JPEG and PNG files that it should check. The JPEG guards turn such
// files away before it sees them, as not an image; the PNG guard leaves out what stb mishandles.

constexpr unsigned char markerByte = 0xFF;
constexpr unsigned char startOfImage = 0xD8;
constexpr unsigned char endOfImage = 0xD9;
constexpr unsigned char startOfScan = 0xDA;
constexpr unsigned char defineHuffmanTables = 0xC4;
constexpr size_t largestHuffmanTable = 256;  // codes; stb writes past its table arrays beyond that

// Bytes of the file as stb reads them: zero past the end.
unsigned char byteAt(std::string_view file, size_t at)
{
    return at < file.size() ? static_cast<unsigned char>(file[at]) : 0;
}

size_t segmentLength(std::string_view file, size_t at)
{
    return size_t(byteAt(file, at)) << 8 | byteAt(file, at + 1);
}

// The tables of a Huffman segment whose length field is at `at`, read the way stb reads them: a
// byte of class and slot, sixteen code counts, the codes; until the segment length is used up.
bool huffmanTablesFit(std::string_view file, size_t at)
{
    long remaining = long(segmentLength(file, at)) - 2;
    size_t table = at + 2;
    while (remaining > 0) {
        size_t codes = 0;
        for (size_t length = 1; length <= 16; ++length) {
            codes += byteAt(file, table + length);
        }
        if (codes > largestHuffmanTable) {
            return false;
        }
        table += 17 + codes;
        remaining -= long(17 + codes);
    }
    return true;
}

bool isRestartMarker(unsigned char marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// After a scan's header comes its entropy-coded data, which ends at the first marker byte that is
// followed (after any fill bytes) by neither zero (a stuffed byte) nor a restart marker. Returns
// the position of that marker byte.
size_t endOfScanData(std::string_view file, size_t at)
{
    while (at < file.size()) {
        if (byteAt(file, at) != markerByte) {
            ++at;
            continue;
        }
        size_t next = at + 1;
        while (byteAt(file, next) == markerByte && next < file.size()) {
            ++next;
        }
        const unsigned char marker = byteAt(file, next);
        if (marker != 0 && !isRestartMarker(marker)) {
            return at;
        }
        at = next + 1;
    }
    return at;
}

// Walks every marker segment as stb may meet it, skipping stray bytes between segments as stb does,
// up to the end-of-image marker: stb reads nothing after it, and files often carry more there (a
// phone's trailer, the further pictures of a multi-picture file).
bool jpegIsSafeForStb(std::string_view file)
{
    size_t at = 0;
    while (at < file.size()) {
        if (byteAt(file, at) != markerByte) {
            ++at;
            continue;
        }
        while (byteAt(file, at) == markerByte && at < file.size()) {
            ++at;
        }
        const unsigned char marker = byteAt(file, at++);
        if (marker == endOfImage) {
            return true;
        }
        if (marker == 0 || isRestartMarker(marker) || marker == startOfImage) {
            continue;
        }
        if (marker == defineHuffmanTables && !huffmanTablesFit(file, at)) {
            return false;
        }
        at += segmentLength(file, at);
        if (marker == startOfScan) {
            at = endOfScanData(file, at);
        }
    }
    return true;
}

// stb takes a file for a JPEG when it starts with a marker (its start-of-image, after fill bytes).
bool mayBeJpeg(std::string_view file)
{
    return byteAt(file, 0) == markerByte;
}

constexpr std::string_view pngSignature("\x89PNG\r\n\x1A\n", 8);
constexpr size_t pngChunkFrame = 12;   // bytes around a chunk's data: length, type and checksum

bool isPng(std::string_view file)
{
    return file.substr(0, pngSignature.size()) == pngSignature;
}

// stb_image 2.27 gathers a PNG's image data chunk by chunk into a buffer it makes for the first
// chunk that has data; an empty chunk before that one is copied from nowhere (a null pointer,
// undefined even for no bytes). Empty data chunks hold nothing: they are left out of what stb
// reads. Walks the chunks as stb does and stops at the end chunk or where a length runs past
// the file.
void dropEmptyPngDataChunks(std::string& bytes)
{
    size_t at = pngSignature.size();
    while (at + pngChunkFrame <= bytes.size()) {
        const std::string_view file(bytes);
        const size_t length = segmentLength(file, at) << 16 | segmentLength(file, at + 2);
        const std::string_view type = file.substr(at + 4, 4);
        if (type == "IEND") {
            return;
        }
        if (type == "IDAT" && length == 0) {
            bytes.erase(at, pngChunkFrame);
            continue;
        }
        at += pngChunkFrame + length;
    }
}

} // namespace

unsigned char* decodeImageFile(const std::string& path, int& width, int& height, int& fileChannels,
                               int desiredChannels)
{
    // stb takes the length of what it decodes as an int.
    RegularFile file = readRegularFile(path, size_t(std::numeric_limits<int>::max()));
    if (!file.wasRead()) {
        return nullptr;
    }
    std::string& bytes = file.bytes;
    if (mayBeJpeg(bytes) && !jpegIsSafeForStb(bytes)) {
        return nullptr;
    }
    if (isPng(bytes)) {
        dropEmptyPngDataChunks(bytes);
    }
    return stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                 &width, &height, &fileChannels, desiredChannels);
}
