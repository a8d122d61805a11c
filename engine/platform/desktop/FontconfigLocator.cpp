/*
 * Turns a PostScript-style font name or a single character into a font file by asking fontconfig
 * for its closest match. Both lookups build a pattern and hand it to matchPattern, which frees it.
 * The locator's lifetime brackets the library's: its constructor initialises fontconfig and its
 * destructor shuts it down.
 */
#include "engine/platform/desktop/FontconfigLocator.h"

#include <fontconfig/fontconfig.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// "Arial-BoldMT" → family "Arial", bold. Trailing "MT"/"PS" are maker tags that fontconfig does
// not know.
void describeSystemName(const std::string& name, FcPattern* pattern) {
    // The tags are tried in this order, so "TimesNewRomanPSMT" loses "MT" and then "PS". The size
    // test keeps a part that consists of the tag alone.
    auto stripTag = [](std::string part) {
        for (const char* tag : {"MT", "PS"}) {
            if (part.size() > 2 && part.ends_with(tag)) part.resize(part.size() - 2);
        }
        return part;
    };
    // Without a dash, substr takes the whole name as the family and the style stays empty, which
    // adds neither weight nor slant.
    const auto dash = name.find('-');
    const std::string family = stripTag(name.substr(0, dash));
    const std::string style = dash == std::string::npos ? "" : stripTag(name.substr(dash + 1));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (style.find("Bold") != std::string::npos) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    if (style.find("Italic") != std::string::npos || style.find("Oblique") != std::string::npos) {
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
    }
}

// The file fontconfig picks for the pattern (consumed), with its face index.
FontFile matchPattern(FcPattern* pattern) {
    // FcFontMatch expects both substitutions to have run: the configuration's rules first, then
    // defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FontFile found;
    if (!match) return found;
    FcChar8* file = nullptr;
    // The string belongs to match, so it is read before match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        found.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

FontconfigLocator::FontconfigLocator() { FcInit(); }

FontconfigLocator::~FontconfigLocator() { FcFini(); }

FontFile FontconfigLocator::systemFont(const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    describeSystemName(name, pattern);
    FontFile file = matchPattern(pattern);
    // An unknown name still gets a substitute, so an empty result means that no font is available
    // at all. It is logged once per locator.
    if (!file.found() && !m_reportedMissing) {
        m_reportedMissing = true;
        log(LogPriority::ERROR, LogTag::FONT, "fontconfig knows no font; text is not drawn");
    }
    return file;
}

FontFile FontconfigLocator::fallbackFor(char32_t codePoint) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // The pattern holds its own reference to the set, so this drops just the local one.
    FcCharSetDestroy(wanted);
    return matchPattern(pattern);
}

}  // namespace engine
