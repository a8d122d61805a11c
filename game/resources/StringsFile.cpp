/*
 * Parses the bytes with tinyxml2 and copies the top-level elements into the caller's map, which
 * stays untouched when parsing fails.
 */
#include "resources/StringsFile.h"

#include <tinyxml2.h>

int readStringsFile(const unsigned char* bytes, std::size_t size, std::map<std::string, std::string>& texts) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLError error = document.Parse(reinterpret_cast<const char*>(bytes), size);
    if (error != tinyxml2::XML_SUCCESS) return error;
    for (const tinyxml2::XMLElement* element = document.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        // GetText returns null for an element without text, such as an empty one; its key is kept
        // with "".
        const char* text = element->GetText();
        texts.emplace(element->Name(), text ? text : "");
    }
    return tinyxml2::XML_SUCCESS;
}
