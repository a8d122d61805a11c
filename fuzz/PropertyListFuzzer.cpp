// Parses bytes as a property list and every string in it as the point, size and rectangle texts of
// sheets. A failure always says why.
#include <cstdint>
#include <string>

#include "Invariant.h"
#include "engine/render/PropertyList.h"

namespace {

void parseStructuredTexts(const engine::PlistValue& value) {
    if (value.kind == engine::PlistValue::Kind::String) {
        engine::parsePlistPoint(value.text);
        engine::parsePlistSize(value.text);
        engine::parsePlistRect(value.text);
    }
    for (const auto& [key, entry] : value.entries) parseStructuredTexts(entry);
    for (const auto& item : value.items) parseStructuredTexts(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto root =
        engine::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size), error);
    if (root) {
        parseStructuredTexts(*root);
    } else if (error.empty()) {
        violated("a rejected property list says why");
    }
    return 0;
}
