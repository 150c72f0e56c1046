/*
 * Hashes bytes in order, each taken as unsigned so char's signedness cannot matter.
 */
#include "save/Fingerprint.h"

std::uint64_t fingerprintOf(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    }
    return hash;
}
