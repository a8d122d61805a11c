/*
 * Checks that an asset manifest survives being written and parsed, that damaged text is refused
 * with an error, and that file reads are held to its entries. The first tests work on strings in
 * memory. The later ones use a temporary directory and the shared FileUtils instance, whose search
 * paths and loaded manifest outlast a test and so must be put back. A manifest has to be loaded
 * before it affects reads, and a failed load leaves reads unchecked.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/AssetManifest.h"
#include "engine/io/FileUtils.h"

namespace fs = std::filesystem;
using engine::AssetManifest;

namespace {

// The span points into the string and copies nothing, so the string must stay alive while it is
// used. A temporary argument lasts until the end of the full expression, which is enough for the
// calls here.
std::span<const unsigned char> bytesOf(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// One path contains a space, so a format that split its lines at every space would fail to read it
// back.
const std::map<std::string, AssetManifest::Entry> ENTRIES = {
    {"images/a.png", AssetManifest::describe(bytesOf("picture a"))},
    {"audio/b c.ogg", AssetManifest::describe(bytesOf("sound b"))},
};

TEST(AssetManifestTest, AManifestReadsBackAsWrittenAndJudgesBytesByItsEntries) {
    std::string error;
    const auto manifest = AssetManifest::parse(AssetManifest::format(ENTRIES), error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->entries(), ENTRIES);
    const struct {
        const char* path;
        std::string bytes;
        bool matches;
    } cases[] = {
        {"images/a.png", "picture a", true}, {"images/a.png", "picture b", false},
        {"images/a.png", "picture", false},  {"images/a.png", "picture a!", false},
        {"audio/b c.ogg", "sound b", true},  {"not/listed.png", "anything", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.bytes);
        // An empty result means no objection. "picture b" has the length of "picture a", so a
        // length check alone would let it through, and a path without an entry is accepted
        // whatever its bytes.
        EXPECT_EQ(manifest->mismatch(c.path, bytesOf(c.bytes)).empty(), c.matches);
    }
}

TEST(AssetManifestTest, AManifestThatIsNotWholeIsRefused) {
    const std::string whole = AssetManifest::format(ENTRIES);
    std::string flipped = whole;
    // Flips the lowest bit of one character; the length and the line breaks stay as they were.
    flipped[3] ^= 1;
    std::string pathRenamed = whole;
    // The changed path is as long as the old one and still looks like a path, so the line's shape
    // gives nothing away.
    pathRenamed[whole.find("a.png")] = 'x';
    const std::string cases[] = {
        "",
        whole.substr(0, whole.size() - 1),
        whole.substr(0, whole.find('\n') + 1),
        whole.substr(whole.find('\n') + 1),
        flipped,
        pathRenamed,
        whole + "1 00000000 extra\n",
        AssetManifest::format({{"", {}}}),
        "manifest 00000000",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(AssetManifest::parse(text, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    // A manifest without entries is whole and valid, so the refusals above are not due to a
    // missing entry.
    EXPECT_TRUE(AssetManifest::parse(AssetManifest::format({}), error)) << error;
}

class ManifestFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        root = fs::temp_directory_path() / ("korvalo-manifest-" + std::to_string(::getpid()));
        fs::create_directories(root / "images");
        fs::create_directories(root / "audio");
        write("images/a.png", "picture a");
        write("audio/b c.ogg", "sound b");
        write("images/unlisted.png", "anything");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(root / AssetManifest::FILE_NAME) << AssetManifest::format(ENTRIES);
        saved = files.getSearchPaths();
        files.setSearchPaths({root.string()});
    }
    void TearDown() override {
        // FileUtils is shared by the whole process. A manifest left loaded would go on judging the
        // files of later tests.
        files.forgetAssetManifest();
        files.setSearchPaths(saved);
        fs::remove_all(root);
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    fs::path root;
    std::vector<std::string> saved;
};

TEST_F(ManifestFilesTest, AListedFileWhoseBytesDifferIsRefusedByNameAsIfMissing) {
    std::string error;
    ASSERT_TRUE(files.loadAssetManifest(error)) << error;
    // The entries were loaded before this write and still describe "picture a". The new text has
    // the same length and differs in one letter.
    write("images/a.png", "picture A");
    // A relative path, an absolute one and one with "./" all lead to the same entry, so another
    // spelling doesn't get round the check.
    for (const std::string& name :
         {std::string("images/a.png"), (root / "images" / "a.png").string(), std::string("images/./a.png")}) {
        SCOPED_TRACE(name);
        const engine::FileData data = files.getFileData(name);
        EXPECT_FALSE(data.ok());
        EXPECT_TRUE(data.bytes.empty());
        // Searching backwards from position 0 makes this a test for a prefix: the error starts
        // with the listed name, not the spelling asked for.
        EXPECT_EQ(data.error.rfind("images/a.png is damaged: ", 0), 0u) << data.error;
        EXPECT_TRUE(files.manifestLists(name));
    }
    EXPECT_TRUE(files.getFileData("audio/b c.ogg").ok());
    EXPECT_TRUE(files.getFileData("images/unlisted.png").ok());
    EXPECT_FALSE(files.manifestLists("images/unlisted.png"));
}

TEST_F(ManifestFilesTest, AMissingOrDamagedManifestIsReportedAndChecksNothing) {
    for (const char* manifest : {"", "1 00000000 images/a.png\nmanifest 00000000\n"}) {
        SCOPED_TRACE(manifest);
        std::ofstream(root / AssetManifest::FILE_NAME) << manifest;
        write("images/a.png", "picture A");
        std::string error;
        EXPECT_FALSE(files.loadAssetManifest(error));
        EXPECT_FALSE(error.empty());
        // The bytes differ from those in ENTRIES, yet the read succeeds, because a manifest that
        // failed to load is not applied even in part.
        EXPECT_TRUE(files.getFileData("images/a.png").ok());
    }
    fs::remove(root / AssetManifest::FILE_NAME);
    std::string error;
    EXPECT_FALSE(files.loadAssetManifest(error));
    EXPECT_NE(error.find(AssetManifest::FILE_NAME), std::string::npos) << error;
}

}  // namespace
