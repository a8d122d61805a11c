/*
 * Feeds Script text and files at the edges of what it accepts and checks the verdict together with
 * the wording of the refusal. Frame numbers and recording lengths are tried at and just past
 * SessionLimits::MAX_FRAMES, repeated settings are refused by line, and hostile bytes must come
 * back escaped and shortened. The last test goes through Script::load, which judges the kind and
 * size of a file as well as its text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/SessionLimits.h"
#include "desktop/Script.h"
#include "support/TemporaryDirectory.h"

namespace {

using SessionLimits::MAX_FRAMES;

const std::string LAST_FRAME = std::to_string(MAX_FRAMES);

struct Line {
    std::string text;
    bool accepted;
};

TEST(ScriptLimitsTest, FrameNumbersAtTheEndOfTheRange) {
    // A tap is accepted on the last frame although its lift would fall on the one after. LONG_MAX
    // still fits a long, so it must be refused by the bound, and the appended 0 makes a number ten
    // times the limit.
    const Line cases[] = {
        {LAST_FRAME + " back", true},
        {LAST_FRAME + " tap 1 2", true},
        {std::to_string(MAX_FRAMES + 1) + " back", false},
        {std::to_string(LONG_MAX) + " back", false},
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
    ASSERT_TRUE(Script::parse(std::to_string(MAX_FRAMES - 1) + " tap 3 4", script, error)) << error;
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[1].kind, ScriptEvent::Kind::UP);
    EXPECT_EQ(script.events()[1].frame, MAX_FRAMES);
    // Both events come out at once although the press belongs to the frame before: a call also
    // hands over earlier events not yet taken.
    EXPECT_EQ(script.takeEventsOf(MAX_FRAMES).size(), 2u);
}

// A recording asks no more of a session than the command line may.
TEST(ScriptLimitsTest, ARecordingIsHeldToTheLimitsOfTheCommandLine) {
    const std::string start = "0 seed 3\n0 interval 0.016666666666666666\n0 size 1024 614\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {start + LAST_FRAME + " end\n", ""},
        {start + "9223372036854775806 end\n",
         "script line 4: frame 9223372036854775806 is beyond the last a session may have (" + LAST_FRAME +
             ")"},
        {start + "0 end\n", "script line 4: a recording has at least 1 frame"},
        {"0 lang xx\n9 end\n", "script line 1: \"lang\" needs en, ko or zh"},
        {"0 lang zh\n9 end\n", ""},
        {"0 seed 1\n0 seed 2\n9 end\n", "script line 2: \"seed\" is given twice"},
        {start + "0 size 800 480\n9 end\n", "script line 4: \"size\" is given twice"},
        {start + "0 interval 0.02\n9 end\n", "script line 4: \"interval\" is given twice"},
        {"0 lang en\n0 lang ko\n9 end\n", "script line 2: \"lang\" is given twice"},
        {"0 debug-start\n0 debug-start\n9 end\n", "script line 2: \"debug-start\" is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Script script;
        std::string error;
        // An empty message marks a recording that must be accepted. For the others the message is
        // compared as a prefix.
        EXPECT_EQ(Script::parse(c.text, script, error), c.message.empty());
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// What a refusal repeats of a line can neither drive the terminal nor fill the screen.
TEST(ScriptLimitsTest, ARefusalShowsTheLineEscapedAndCut) {
    struct Case {
        std::string text;
        std::string message;
    };
    // The second text is built with its length, 12 bytes, because a plain C string would end at
    // the zero byte. In the third, the offending word is cut after 24 characters and the line
    // after 80: the 7 of "1 back " and 73 of the x's.
    const Case cases[] = {
        {"3 \x1b[2J\x07 1 2\n",
         "script line 1: unknown event \"\\x1b[2J\\x07\" (down, move, up, tap, tilt, "
         "back, menu, pause, resume, resize or step): \"3 \\x1b[2J\\x07 1 2\""},
        {std::string("1 back \"\0\xff\\\n", 12),
         "script line 1: unexpected \"\\\"\\x00\\xff\\\\\" at the end: \"1 back \\\"\\x00\\xff\\\\\""},
        {"1 back " + std::string(100000, 'x') + "\n", "script line 1: unexpected \"" + std::string(24, 'x') +
                                                          "...\" at the end: \"1 back " +
                                                          std::string(73, 'x') + "...\""},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, script, error));
        EXPECT_EQ(error, c.message);
    }
}

TEST(ScriptLimitsTest, OnlyARegularFileOfBoundedSizeIsRead) {
    TemporaryDirectory dir;
    const std::string large = (dir.path() / "large.script").string();
    std::ofstream(large) << "0 back\n";
    // The file starts with a valid line and is then stretched to one byte over the limit, so its
    // size is the sole reason to refuse it. The temporary stream above has already closed it by
    // then.
    std::filesystem::resize_file(large, Script::MAX_FILE_BYTES + 1);
    const std::string atLimit = (dir.path() / "at-limit.script").string();
    // "0 back\n" takes 7 bytes, so with the newlines the file is exactly MAX_FILE_BYTES long. The
    // blank lines are valid script, so it must load.
    std::ofstream(atLimit) << "0 back\n" << std::string(Script::MAX_FILE_BYTES - 7, '\n');
    struct Case {
        std::string path;
        std::string error;
    };
    // /dev/zero never reaches an end, so it has to be turned away by its kind rather than by
    // reading up to a limit.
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
