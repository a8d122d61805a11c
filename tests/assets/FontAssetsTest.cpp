/*
 * Checks the font files by their leading bytes, then loads the project's fontconfig file and asks
 * which fonts it offers. The fixture builds a separate configuration for each test, and sorted
 * returns the candidates for one family in order of preference. The tests look at the first
 * candidate for the system names, and at the first one that covers both Korean and Chinese for the
 * fallback.
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "AssetFiles.h"
#include "resources/AssetCatalog.h"
#include "resources/FontConstant.h"

// fontconfig 2.14 keeps the name of a relative font directory for good; the leak checker is told so.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

namespace {

// A missing file or one shorter than count makes the read fail and yields an empty string, which
// matches neither signature below.
std::string leadingBytes(const std::string& file, size_t count) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return in ? bytes : std::string();
}

TEST(FontAssetsTest, FontFilesAreTrueType) {
    for (const char* name : AssetCatalog::fontFiles()) {
        SCOPED_TRACE(name);
        // The length is given because the signature contains zero bytes; built from the bare
        // literal, the string would end at the first of them and be empty.
        EXPECT_EQ(leadingBytes(assetfiles::path(name), 4), std::string("\0\1\0\0", 4));
    }
    EXPECT_EQ(leadingBytes(assetfiles::path(AssetCatalog::FONT_FALLBACK_CJK), 4), "ttcf");
}

class FontConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh configuration holds no rules or fonts of its own, so the results depend on the
        // file parsed next and what it includes. The font set must be built after parsing, once
        // the font directories are known.
        m_config = FcConfigCreate();
        ASSERT_TRUE(FcConfigParseAndLoad(
            m_config, reinterpret_cast<const FcChar8*>(assetfiles::path(AssetCatalog::FONT_CONFIG).c_str()),
            FcTrue));
        ASSERT_TRUE(FcConfigBuildFonts(m_config));
    }
    void TearDown() override { FcConfigDestroy(m_config); }

    // The fonts fontconfig offers for a family, best first.
    FcFontSet* sorted(const char* family) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        // fontconfig expects both substitutions before a sort: the first applies the family
        // aliases of the configuration, the second fills in what the pattern leaves open.
        FcConfigSubstitute(m_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        // FcFalse keeps fonts that add no new characters in the list. The caller owns the returned
        // set and must destroy it.
        FcFontSet* set = FcFontSort(m_config, pattern, FcFalse, nullptr, &result);
        FcPatternDestroy(pattern);
        return set;
    }

    static std::string familyOf(FcPattern* font) {
        FcChar8* family = nullptr;
        FcPatternGetString(font, FC_FAMILY, 0, &family);
        return family ? reinterpret_cast<const char*>(family) : "";
    }

    FcConfig* m_config = nullptr;
};

TEST_F(FontConfigTest, SystemNamesResolveToLiberationSans) {
    for (const char* name : {FontConstant::DEFAULT, FontConstant::DEFAULT_BOLD}) {
        SCOPED_TRACE(name);
        FcFontSet* set = sorted(name);
        ASSERT_TRUE(set && set->nfont > 0);
        EXPECT_EQ(familyOf(set->fonts[0]), "Liberation Sans");
        int weight = 0;
        FcPatternGetInteger(set->fonts[0], FC_WEIGHT, 0, &weight);
        // Checks both directions: the bold name must give a bold face, and the regular name must
        // not.
        EXPECT_EQ(weight >= FC_WEIGHT_BOLD, name == FontConstant::DEFAULT_BOLD);
        FcFontSetDestroy(set);
    }
}

TEST_F(FontConfigTest, KoreanAndChineseTextFallsBackToACjkFace) {
    FcFontSet* set = sorted(FontConstant::DEFAULT);
    ASSERT_TRUE(set);
    const FcChar32 hangul = 0xAC00, han = 0x6C34;  // 가, 水
    int firstWithBoth = -1;
    // Stops at the first font that has both characters; -1 left over means that no font has them.
    for (int i = 0; i < set->nfont && firstWithBoth < 0; ++i) {
        FcCharSet* chars = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, hangul) && FcCharSetHasChar(chars, han))
            firstWithBoth = i;
    }
    ASSERT_GE(firstWithBoth, 0);
    EXPECT_EQ(familyOf(set->fonts[firstWithBoth]), "WenQuanYi Micro Hei");
    FcFontSetDestroy(set);
}

}  // namespace
