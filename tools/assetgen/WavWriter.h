#pragma once

#include <filesystem>
#include <vector>

// Writes mono float samples (full scale 1.0) as a 16-bit PCM WAV file; louder samples are clamped
// to full scale. False when the file could not be written.
bool writeWav(const std::filesystem::path& path, const std::vector<float>& samples, int sampleRate);
