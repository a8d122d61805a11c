/*
 * Turns property list XML into a tree of PlistValue, and reads points, sizes and rectangles from
 * brace strings. tinyxml2 parses the text; parseValue then picks a kind by element name, recursing
 * through arrays and, together with parseDict, through dictionaries. A failure at any depth sets
 * `error` and returns false up the chain, and the half-built tree is dropped. The brace readers
 * stand apart: they collect a string's numbers and accept only the right count.
 */
#include "engine/render/PropertyList.h"

#include <tinyxml2.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Deeper nesting than any sheet needs is refused rather than followed down the stack.
constexpr int MAX_DEPTH = 32;

bool parseValue(const tinyxml2::XMLElement& element, PlistValue& out, std::string& error, int depth);

bool parseDict(const tinyxml2::XMLElement& element, PlistValue& out, std::string& error, int depth) {
    out.kind = PlistValue::Kind::Dict;
    // Keys and values alternate as siblings, so one turn consumes two elements: the body moves
    // `child` to the value, and the loop steps on to the next key.
    for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) {
            error = std::string("expected <key> in <dict>, found <") + child->Name() + ">";
            return false;
        }
        const auto* valueElement = child->NextSiblingElement();
        if (!valueElement) {
            error = std::string("key \"") + (child->GetText() ? child->GetText() : "") + "\" has no value";
            return false;
        }
        PlistValue value;
        if (!parseValue(*valueElement, value, error, depth + 1)) return false;
        // An empty key element has null text and is stored as "". Repeated keys are all kept, and
        // find returns the first.
        out.entries.emplace_back(child->GetText() ? child->GetText() : "", std::move(value));
        child = valueElement;
    }
    return true;
}

bool parseNumber(const char* text, PlistValue& out, std::string& error) {
    out.kind = PlistValue::Kind::Number;
    out.text = text ? text : "";
    char* end = nullptr;
    out.number = std::strtod(out.text.c_str(), &end);
    // Empty text needs its own test, because strtod then also ends at the terminator and would
    // pass as 0. "12" is accepted, while "12px" stops at 'p' and is refused.
    if (out.text.empty() || *end != '\0') {
        error = "not a number: \"" + out.text + "\"";
        return false;
    }
    return true;
}

bool parseValue(const tinyxml2::XMLElement& element, PlistValue& out, std::string& error, int depth) {
    // The root value has depth 0, so a value at depth 32 still passes and one at 33 is refused.
    if (depth > MAX_DEPTH) {
        error = "nesting too deep";
        return false;
    }
    const char* name = element.Name();
    if (std::strcmp(name, "dict") == 0) return parseDict(element, out, error, depth);
    if (std::strcmp(name, "array") == 0) {
        out.kind = PlistValue::Kind::Array;
        for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            // Added first and filled in place; the recursion only grows that item's own children,
            // so the reference stays valid.
            out.items.emplace_back();
            if (!parseValue(*child, out.items.back(), error, depth + 1)) return false;
        }
        return true;
    }
    if (std::strcmp(name, "integer") == 0 || std::strcmp(name, "real") == 0) {
        return parseNumber(element.GetText(), out, error);
    }
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        out.kind = PlistValue::Kind::Boolean;
        out.boolean = name[0] == 't';
        return true;
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        // Dates and data are kept as their text, without being interpreted.
        out.kind = PlistValue::Kind::String;
        out.text = element.GetText() ? element.GetText() : "";
        return true;
    }
    error = std::string("unknown element <") + name + ">";
    return false;
}

// The numbers of a brace expression, in order; nothing if anything but numbers, braces, commas and
// spaces appears.
std::optional<std::vector<float>> braceNumbers(const std::string& text) {
    std::vector<float> numbers;
    const char* p = text.c_str();
    while (*p) {
        // Braces and commas only separate, so nesting is not checked: "{{1,2},{3,4}}" gives 1, 2,
        // 3, 4. The cast is needed because isspace is undefined for negative char values.
        if (*p == '{' || *p == '}' || *p == ',' || std::isspace(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // strtof leaves `end` at `p` when no number starts there; without this return the loop
        // would never advance.
        if (end == p) return std::nullopt;
        numbers.push_back(value);
        p = end;
    }
    return numbers;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    // The result points into `entries`, so it holds only while this value lives and its entries
    // stay unchanged.
    if (kind != Kind::Dict) return nullptr;
    for (const auto& [entryKey, value] : entries) {
        if (entryKey == key) return &value;
    }
    return nullptr;
}

std::optional<PlistValue> parsePropertyList(const std::string& xml, std::string& error) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr() ? document.ErrorStr() : "malformed XML";
        return std::nullopt;
    }
    const auto* root = document.RootElement();
    // Only the first element under the root is read; later ones are ignored.
    if (!root || std::strcmp(root->Name(), "plist") != 0 || !root->FirstChildElement()) {
        error = "no <plist> root with a value";
        return std::nullopt;
    }
    PlistValue value;
    if (!parseValue(*root->FirstChildElement(), value, error, 0)) return std::nullopt;
    return value;
}

std::optional<Vec2> parsePlistPoint(const std::string& text) {
    auto numbers = braceNumbers(text);
    if (!numbers || numbers->size() != 2) return std::nullopt;
    return Vec2{(*numbers)[0], (*numbers)[1]};
}

std::optional<Size> parsePlistSize(const std::string& text) {
    auto point = parsePlistPoint(text);
    if (!point) return std::nullopt;
    return Size{point->x, point->y};
}

std::optional<Rect> parsePlistRect(const std::string& text) {
    auto numbers = braceNumbers(text);
    if (!numbers || numbers->size() != 4) return std::nullopt;
    return Rect{(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
}

}  // namespace engine
