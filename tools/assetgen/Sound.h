#pragma once

#include <string>
#include <vector>

namespace assetgen {

inline constexpr int SAMPLE_RATE = 44100;

// Encodes samples in [-1, 1], interleaved when there are two channels, as Ogg Vorbis.
void writeOggVorbis(const std::vector<float>& samples, int channels, const std::string& path);

// Synthesises and writes the 18 sounds under out/audio.
void writeSounds(const std::string& out);

}  // namespace assetgen
