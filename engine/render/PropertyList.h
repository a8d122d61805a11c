#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// One value of an XML property list.
struct PlistValue {
    enum class Kind { String, Number, Boolean, Dict, Array };

    Kind kind = Kind::String;
    std::string text;  // strings, and the literal of numbers
    double number = 0.0;
    bool boolean = false;
    std::vector<std::pair<std::string, PlistValue>> entries;  // dict, in file order
    std::vector<PlistValue> items;                            // array

    // The dict entry under the key; null when this is no dict or the key is absent.
    const PlistValue* find(const std::string& key) const;
    bool isDict() const { return kind == Kind::Dict; }
};

// Parses the XML text of a property list; on failure returns nothing and says why in `error`.
std::optional<PlistValue> parsePropertyList(const std::string& xml, std::string& error);

// "{x,y}" and "{{x,y},{w,h}}", as sheets write points, sizes and rectangles.
std::optional<Vec2> parsePlistPoint(const std::string& text);
std::optional<Size> parsePlistSize(const std::string& text);
std::optional<Rect> parsePlistRect(const std::string& text);

}  // namespace engine
