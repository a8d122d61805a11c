/*
 * Pushes the script reader to its limits: frame numbers at the top of the range of long, and files
 * that are too large or not regular files. Parsing is tested on strings and loading on real paths,
 * both with the error text they give.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "desktop/Script.h"
#include "support/TemporaryDirectory.h"

namespace {

const std::string LAST_FRAME = std::to_string(LONG_MAX);

struct Line {
    std::string text;
    bool accepted;
};

TEST(ScriptLimitsTest, FrameNumbersAtTheEndOfTheRange) {
    // A tap also needs the next frame for its lift, so it is refused on the last frame but
    // accepted one earlier. The appended 0 makes the number about ten times too large for a long.
    const Line cases[] = {
        {LAST_FRAME + " back", true},
        {LAST_FRAME + " tap 1 2", false},
        {std::to_string(LONG_MAX - 1) + " tap 1 2", true},
        {LAST_FRAME + "0 back", false},
    };
    for (const Line& line : cases) {
        SCOPED_TRACE(line.text);
        Script script;
        std::string error;
        EXPECT_EQ(Script::parse("# limits\n" + line.text + "\n", script, error), line.accepted);
        if (!line.accepted) {
            EXPECT_EQ(error.rfind("script line 2: ", 0), 0u) << error;
        }
    }
}

TEST(ScriptLimitsTest, ATapJustBeforeTheLastFrameLiftsOnIt) {
    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse(std::to_string(LONG_MAX - 1) + " tap 3 4", script, error)) << error;
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[1].kind, ScriptEvent::Kind::UP);
    EXPECT_EQ(script.events()[1].frame, LONG_MAX);
    // Asking for the last frame also hands over the press of the frame before, which nobody had
    // taken yet.
    EXPECT_EQ(script.takeEventsOf(LONG_MAX).size(), 2u);
}

TEST(ScriptLimitsTest, OnlyARegularFileOfBoundedSizeIsRead) {
    TemporaryDirectory dir;
    const std::string large = (dir.path() / "large.script").string();
    std::ofstream(large) << "0 back\n";
    // Growing the file by resizing avoids writing 16 MiB; one byte over the limit is enough for a
    // refusal.
    std::filesystem::resize_file(large, Script::MAX_FILE_BYTES + 1);
    const std::string atLimit = (dir.path() / "at-limit.script").string();
    // "0 back" and its newline take 7 bytes, so the blank lines bring the file to exactly the
    // limit.
    std::ofstream(atLimit) << "0 back\n" << std::string(Script::MAX_FILE_BYTES - 7, '\n');
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"/dev/zero", "the script /dev/zero is not a regular file"},
        {dir.path().string(), "the script " + dir.path().string() + " is not a regular file"},
        {large, "the script " + large + " is larger than 16 MiB"},
        {atLimit, ""},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_EQ(Script::load(c.path, script, error), c.error.empty()) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
