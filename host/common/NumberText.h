#pragma once

#include <string>

// Whole decimal numbers as a player types them: no sign but '-', no spaces, nothing after the
// digits. False when `text` is none, or below `minimum`.
bool parseLong(const std::string& text, long minimum, long& value);
// "WIDTHxHEIGHT" in pixels, each from 1 to SessionLimits::MAX_FRAME_SIDE.
bool parseSize(const std::string& text, int& width, int& height);
