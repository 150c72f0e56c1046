#pragma once

#include <cstdint>
#include <string_view>

// A 64-bit FNV-1a hash of `bytes`: tells apart files and layouts that differ, by accident rather
// than by design (no protection against a forger).
std::uint64_t fingerprintOf(std::string_view bytes);
