/*
 * The tests save values through one store and read them back through another opened on the same
 * directory, or compare the file's bytes directly. They cover what happens when the file is good,
 * damaged, unreadable or owned by another writer. Values change in memory and on disk together
 * when the store is persistent; otherwise they change in memory only. Callbacks collect the
 * store's messages and count its writes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/XmlPreferenceStore.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stream is a temporary that closes at the end of the statement, so a store opened next sees
// the whole text.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class XmlPreferenceStoreTest : public ::testing::Test {
  protected:
    // The callbacks capture the fixture, and all stores of a test add to the same messages and
    // write count.
    XmlPreferenceStore open(XmlPreferenceStore::Access access = XmlPreferenceStore::Access::READ_WRITE) {
        return XmlPreferenceStore(
            directory.path(), access, [this](const std::string& m) { messages.push_back(m); },
            [this] { ++written; });
    }
    fs::path file() const { return directory.path() / XmlPreferenceStore::FILE_NAME; }

    TemporaryDirectory directory;
    std::vector<std::string> messages;
    int written = 0;
};

TEST_F(XmlPreferenceStoreTest, EveryTypeComesBackFromTheFileExactly) {
    const std::string text = "a <b> & \"c\" 'd'\n\tcoins: 한국어 中文 ]]> ";
    {
        // The writing store is gone before the file is opened again, so the values below can come
        // only from disk.
        XmlPreferenceStore store = open();
        // The smallest int is written as a subtraction because 2147483648 does not fit an int.
        ASSERT_TRUE(store.setValues({{"Music", false}, {"Coins", -2147483647 - 1}, {"Speed", 0.1f}}));
        // 1e-40f is below the smallest normal float and 3.4028235e38f is the largest finite one,
        // so both the digits written and the range accepted on reading are tested.
        ASSERT_TRUE(
            store.setValues({{"Tiny", 1e-40f}, {"Huge", 3.4028235e38f}, {"Name", text}, {"Empty", ""}}));
    }
    const XmlPreferenceStore again = open();
    EXPECT_TRUE(again.isPersistent());
    EXPECT_FALSE(again.getBool("Music", true));
    EXPECT_EQ(again.getInt("Coins", 0), -2147483647 - 1);
    EXPECT_EQ(again.getFloat("Speed", 0.f), 0.1f);
    EXPECT_EQ(again.getFloat("Tiny", 0.f), 1e-40f);
    EXPECT_EQ(again.getFloat("Huge", 0.f), 3.4028235e38f);
    EXPECT_EQ(again.getString("Name", ""), text);
    EXPECT_EQ(again.getString("Empty", "default"), "");
    EXPECT_TRUE(messages.empty());
}

TEST_F(XmlPreferenceStoreTest, AKeyReadAsAnotherTypeOrMissingGivesTheDefault) {
    XmlPreferenceStore store = open();
    ASSERT_TRUE(store.setValues({{"Coins", 5}}));
    // The stored 5 is not converted: a string read gives "none" and a float read gives 2.5, not 5.
    EXPECT_EQ(store.getString("Coins", "none"), "none");
    EXPECT_TRUE(store.getBool("Coins", true));
    EXPECT_EQ(store.getFloat("Coins", 2.5f), 2.5f);
    EXPECT_EQ(store.getInt("Crystals", 7), 7);
}

TEST_F(XmlPreferenceStoreTest, EachBatchIsOneWriteHandedOnOnce) {
    XmlPreferenceStore store = open();
    ASSERT_TRUE(store.setValues({{"Coins", 1}, {"Crystals", 2}}));
    ASSERT_TRUE(store.setValues({{"Coins", 3}}));
    // Three values went in through two calls, so the callback runs once per batch, not once per
    // value.
    EXPECT_EQ(written, 2);
    EXPECT_EQ(contentsOf(file()).find("Crystals") != std::string::npos, true);
}

// The file has one writer; the store that may not write keeps its changes in memory.
TEST_F(XmlPreferenceStoreTest, AReadOnlyStoreReadsTheSavesAndNeverWritesThem) {
    ASSERT_TRUE(open().setValues({{"Coins", 40}}));
    const std::string saved = contentsOf(file());
    // Saving the 40 above counted as a write; the reset leaves only what the read-only store does.
    written = 0;
    XmlPreferenceStore second = open(XmlPreferenceStore::Access::READ_ONLY);
    EXPECT_FALSE(second.isPersistent());
    EXPECT_EQ(second.getInt("Coins", 0), 40);
    EXPECT_TRUE(second.setValues({{"Coins", 41}}));
    EXPECT_EQ(second.getInt("Coins", 0), 41);
    EXPECT_EQ(contentsOf(file()), saved);
    EXPECT_EQ(written, 0);
}

TEST_F(XmlPreferenceStoreTest, AFailedWriteKeepsEveryValueOfTheBatchOutAndSaysSoOnce) {
    XmlPreferenceStore store = open();
    ASSERT_TRUE(store.setValues({{"Coins", 1}}));
    const std::string saved = contentsOf(file());
    fs::remove(file());
    // A directory under the file's name makes the write fail even for a user whom file permissions
    // would not stop.
    fs::create_directory(file());
    EXPECT_FALSE(store.setValues({{"Coins", 2}, {"Crystals", 3}}));
    EXPECT_FALSE(store.setValues({{"Coins", 4}}));
    // The failed batch must not show in memory either: Coins stays 1, not 2, and Crystals is still
    // missing.
    EXPECT_EQ(store.getInt("Coins", 0), 1);
    EXPECT_EQ(store.getInt("Crystals", 0), 0);
    // Two batches failed, but only the first is reported.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cannot save \"Coins\" and the values saved with it"), std::string::npos);
    // A failed write does not end saving: once the name is free, the same store writes again.
    fs::remove(file());
    EXPECT_TRUE(store.setValues({{"Coins", 5}}));
    EXPECT_EQ(open().getInt("Coins", 0), 5);
    EXPECT_NE(saved, contentsOf(file()));
}

TEST_F(XmlPreferenceStoreTest, ADamagedFileIsKeptAsideAndTheGameStartsWithDefaults) {
    // One bad entry condemns the whole file. Numbers must parse to their last character with no
    // space in front, 99999999999 is too large for an int, nan is refused, and a repeated name
    // counts as damage instead of letting the last value win.
    const std::vector<std::string> damaged = {
        "",
        "not xml at all",
        "<map><int name=\"Coins\" value=\"3\"/>",
        "<preferences/>",
        "<map><int name=\"Coins\" value=\"12abc\"/></map>",
        "<map><int name=\"Coins\" value=\" 12\"/></map>",
        "<map><int name=\"Coins\" value=\"99999999999\"/></map>",
        "<map><int value=\"3\"/></map>",
        "<map><boolean name=\"Music\" value=\"yes\"/></map>",
        "<map><float name=\"Speed\" value=\"1.5e\"/></map>",
        "<map><float name=\"Speed\" value=\"nan\"/></map>",
        "<map><long name=\"Coins\" value=\"3\"/></map>",
        "<map><string name=\"Name\">a<b/>c</string></map>",
        "<map><int name=\"Coins\" value=\"1\"/><int name=\"Coins\" value=\"2\"/></map>",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // An emptied directory makes the kept file's number 1 in every round.
        fs::remove_all(directory.path());
        fs::create_directories(directory.path());
        messages.clear();
        writeFile(file(), text);
        XmlPreferenceStore store = open();
        EXPECT_TRUE(store.isPersistent());
        // Nothing is salvaged: with Coins given as both 1 and 2, neither is used and the default
        // -1 comes back.
        EXPECT_EQ(store.getInt("Coins", -1), -1);
        const fs::path aside = file().string() + ".damaged-1";
        EXPECT_EQ(contentsOf(aside), text);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find("the file was kept as " + aside.string()), std::string::npos);
        EXPECT_TRUE(store.setValues({{"Coins", 2}}));
        EXPECT_EQ(open().getInt("Coins", 0), 2);
    }
}

TEST_F(XmlPreferenceStoreTest, ASecondDamagedFileIsKeptBesideTheFirst) {
    writeFile(file(), "first");
    // Opening alone moves the damaged file aside, which frees its name; the second finds number 1
    // taken and gets 2.
    open();
    writeFile(file(), "second");
    open();
    EXPECT_EQ(contentsOf(file().string() + ".damaged-1"), "first");
    EXPECT_EQ(contentsOf(file().string() + ".damaged-2"), "second");
}

// A second game leaves a damaged file to the one that owns it.
TEST_F(XmlPreferenceStoreTest, AReadOnlyStoreLeavesADamagedFileWhereItIs) {
    writeFile(file(), "<map><int name=\"Coins\"");
    XmlPreferenceStore store = open(XmlPreferenceStore::Access::READ_ONLY);
    EXPECT_EQ(store.getInt("Coins", -1), -1);
    EXPECT_EQ(contentsOf(file()), "<map><int name=\"Coins\"");
    EXPECT_FALSE(fs::exists(file().string() + ".damaged-1"));
    ASSERT_EQ(messages.size(), 1u);
}

TEST_F(XmlPreferenceStoreTest, AFileThatCannotBeReadIsLeftAloneAndTheRunPlaysInMemory) {
    // A directory cannot be read as a file, and this is not treated as damage: it stays in place,
    // and setValues still returns true for a change held in memory.
    fs::create_directory(file());
    XmlPreferenceStore store = open();
    EXPECT_FALSE(store.isPersistent());
    EXPECT_TRUE(store.setValues({{"Coins", 3}}));
    EXPECT_EQ(store.getInt("Coins", 0), 3);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(written, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("progress will not be saved in this run"), std::string::npos);
}

}  // namespace
