#pragma once

#include <cstddef>
#include <map>
#include <string>

// Reads a strings file: every top-level element, in order, adds its name as the key and its text as
// the text, an earlier key winning over a later one. Returns tinyxml2's error code (XML_SUCCESS when
// read); the game's labels and the asset generator's word pictures both read the files this way.
int readStringsFile(const unsigned char* bytes, std::size_t size, std::map<std::string, std::string>& texts);
