/*
 * Converts numbers to text and reseeds the C library's random generator.
 */
#include "resources/Utils.h"

#include <cstdlib>
#include <sstream>

#include "app/CurrentMillis.h"

std::string Utils::itoa(int value) { return std::to_string(value); }

std::string Utils::ftoa(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// The cast to int keeps the low 32 bits, which is all srand48 uses.
void Utils::resetRandomSeed() { srand48(static_cast<long>(static_cast<int>(getCurrentMillis()))); }
