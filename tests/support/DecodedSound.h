#pragma once

#include <optional>
#include <string>
#include <vector>

// A whole Ogg Vorbis file as libvorbisfile decodes it on its own, to hold what the game's players
// made of it against. A file that does not open, or fails to read to its end, gives nothing.

// Interleaved signed 16-bit little-endian samples, as a player is handed them.
std::vector<char> decodedPcm(const std::string& file);

struct FirstChannel {
    int rate = 0;
    std::vector<float> samples;
};

// The first channel in floats of full scale 1, with the stream's sample rate.
std::optional<FirstChannel> decodedFirstChannel(const std::string& file);

// Every channel so, one after the other.
std::optional<std::vector<std::vector<float>>> decodedChannels(const std::string& file);
