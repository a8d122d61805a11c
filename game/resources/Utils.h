#pragma once

#include <string>

class Utils {
  public:
    static std::string itoa(int value);
    // As an output stream writes a float by default: 6 significant digits, no trailing zeros.
    static std::string ftoa(float value);
    // Seeds the generator of every random draw with the current time in milliseconds.
    static void resetRandomSeed();
};
