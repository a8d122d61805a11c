/*
 * Loads the strings file of each language from both the generated asset tree and the text
 * directory, and checks that they agree on their keys and hold usable text. Both tests go through
 * readTexts, which reports load errors and duplicate keys in its error argument and still returns
 * what it has read. The first file read becomes the reference for the key sets of the others.
 */
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <set>
#include <string>

namespace {

const char* const LANGUAGES[] = {"Resources.en", "Resources.ko", "Resources.zh"};

// Every key a screen asks for: upgrade shop, continue and result panels, and the nine quests.
const char* const KEYS[] = {
    "crystal",
    "crystals",
    "armor",
    "sword",
    "boots",
    "rocket",
    "max",
    "life",
    "attack_damage",
    "extra_speed",
    "move_speed",
    "attack_speed",
    "launch_speed",
    "lose_speed",
    "lose_speed_percent",
    "crystal_description",
    "crystal_description_min",
    "distance",
    "record",
    "coins",
    "meter",
    "quest_1_1_1",
    "quest_1_1_2",
    "quest_1_2_1",
    "quest_1_2_2",
    "quest_1_3_1",
    "quest_1_3_2",
    "quest_2_1_1",
    "quest_2_1_2",
    "quest_2_2_1",
    "quest_2_2_2",
    "quest_2_3_1",
    "quest_2_3_2",
    "quest_3_1_1",
    "quest_3_1_2",
    "quest_3_2_1",
    "quest_3_2_2",
    "quest_3_3_1",
    "quest_3_3_2",
};

// Reads a strings file the way the game does: every top-level element is one text.
std::map<std::string, std::string> readTexts(const std::string& file, std::string& error) {
    // Whitespace is kept as written, because the tests look for line breaks and for a run of
    // spaces inside the text.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    std::map<std::string, std::string> texts;
    if (doc.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        error = doc.ErrorStr();
        return texts;
    }
    for (const auto* e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) {
        // A duplicate is noted and reading goes on, so one run names all of them; the later text
        // replaces the earlier one.
        if (texts.count(e->Name())) error += std::string("duplicate ") + e->Name() + " ";
        // GetText returns null for an element without text. Storing an empty string keeps the key,
        // so the test can name it.
        texts[e->Name()] = e->GetText() ? e->GetText() : "";
    }
    return texts;
}

TEST(TextAssetsTest, EveryLanguageDefinesTheSameKeysWithText) {
    std::set<std::string> english;
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        for (const std::string& root : {std::string(KORVALO_ASSET_DIR), std::string(KORVALO_TEXT_DIR)}) {
            std::string error;
            const auto texts = readTexts(root + "/" + language + "/strings.xml", error);
            EXPECT_TRUE(error.empty()) << error;
            std::set<std::string> keys;
            for (const auto& [key, text] : texts) {
                keys.insert(key);
                EXPECT_FALSE(text.empty()) << key;
                EXPECT_EQ(text.find('\n'), std::string::npos) << key;
            }
            for (const char* key : KEYS) EXPECT_TRUE(keys.count(key)) << key;
            // Filled by the first file, which is then compared with itself; every later file has
            // to match it exactly. A key missing from KEYS is accepted as long as all files have
            // it.
            if (english.empty()) english = keys;
            EXPECT_EQ(keys, english);
        }
    }
}

TEST(TextAssetsTest, CentredQuestTextLeavesRoomForItsNumber) {
    for (const char* language : LANGUAGES) {
        SCOPED_TRACE(language);
        std::string error;
        const auto texts = readTexts(std::string(KORVALO_TEXT_DIR) + "/" + language + "/strings.xml", error);
        // The gap for the number is a run of at least three spaces in the text itself. A missing
        // key makes at() throw, which fails the test.
        for (const char* key : {"quest_1_3_1", "quest_1_3_2"})
            EXPECT_NE(texts.at(key).find("   "), std::string::npos) << key;
    }
}

}  // namespace
