/*
 * Checks how the desktop game reads its two inputs: a script of timed events and the command line.
 * The script tests parse text into events, take them frame by frame and match the refusals of
 * malformed lines. The command line tests fill a CommandLine from argument arrays and compare its
 * fields, its defaults and the exact message for a bad argument. Both parsers return false on
 * failure and put the reason into the error string passed to them.
 */
#include <gtest/gtest.h>

#include "common/SessionLimits.h"
#include "desktop/CommandLine.h"
#include "desktop/Script.h"

namespace {

using Kind = ScriptEvent::Kind;

TEST(ScriptTest, EventsComeOutFrameByFrameAndATapLiftsOnTheNextFrame) {
    Script script;
    std::string error;
    ASSERT_TRUE(
        Script::parse("# launch, then strike\n\n10 tap 512 300\n10 tilt -0.5\n40 back\r\n", script, error))
        << error;
    // Three script lines give four events, since the tap becomes a press on frame 10 and a lift on
    // frame 11. The tilt is written after the tap but comes out before its lift, so events are
    // ordered by frame and not by line.
    ASSERT_EQ(script.events().size(), 4u);
    // Asking for a frame before the first event yields nothing and leaves the later events in
    // place.
    EXPECT_TRUE(script.takeEventsOf(9).empty());
    const std::vector<ScriptEvent> tenth = script.takeEventsOf(10);
    ASSERT_EQ(tenth.size(), 2u);
    EXPECT_EQ(tenth[0].kind, Kind::DOWN);
    EXPECT_FLOAT_EQ(tenth[0].x, 512.f);
    EXPECT_FLOAT_EQ(tenth[0].y, 300.f);
    EXPECT_EQ(tenth[1].kind, Kind::TILT);
    // A tilt carries its one value in x.
    EXPECT_FLOAT_EQ(tenth[1].x, -0.5f);
    const std::vector<ScriptEvent> eleventh = script.takeEventsOf(11);
    ASSERT_EQ(eleventh.size(), 1u);
    EXPECT_EQ(eleventh[0].kind, Kind::UP);
    // The line for frame 40 ends in a carriage return and a newline, and must still be read as a
    // plain "back".
    EXPECT_EQ(script.takeEventsOf(40).at(0).kind, Kind::BACK);
}

TEST(ScriptTest, AMalformedLineIsRejectedWithItsNumber) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1 back\n2 jump 3 4\n", "script line 2: unknown event \"jump\""},
        {"tap 3 4\n", "script line 1: it must start with a frame number"},
        {"-1 back\n", "script line 1: it must start with a frame number"},
        {"1 down 3\n", "script line 1: \"down\" needs 2 number(s)"},
        {"1 down 3 x\n", "script line 1: \"down\" needs 2 number(s)"},
        {"1 back now\n", "script line 1: unexpected \"now\" at the end"},
        {"5 back\n\n# later\n4 back\n", "script line 4: frame 4 comes after frame 5"},
        {"1 tilt 2\n", "script line 1: a tilt lies between -1 and 1"},
        {"1 move nan 2\n", "script line 1: \"move\" needs 2 number(s)"},
        {"99999999999999999999 back\n", "script line 1: it must start with a frame number"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, script, error)) << c.text;
        // Searching backwards from position 0 can match nowhere but at the start, so this compares
        // a prefix. The message for "jump", for one, may go on after the part given here.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(ScriptTest, AnUnreadableScriptIsAnError) {
    Script script;
    std::string error;
    EXPECT_FALSE(Script::load("/nonexistent/korvalo.script", script, error));
    EXPECT_EQ(error, "cannot read the script /nonexistent/korvalo.script");
}

TEST(CommandLineTest, TheOptionsOfTheExecutable) {
    // "--report" is followed directly by another option, which must not be swallowed as its file
    // name. "-7" starts with a dash too, but is a value because "--seed" requires one.
    const char* argv[] = {"korvalo",  "--headless",   "--frames", "120",        "--size",
                          "800x480",  "--lang",       "ko",       "--seed",     "-7",
                          "--report", "--screenshot", "out.png",  "--data-dir", "/tmp/k"};
    CommandLine line;
    std::string error;
    ASSERT_TRUE(CommandLine::parse(std::size(argv), argv, line, error)) << error;
    EXPECT_TRUE(line.headless);
    EXPECT_EQ(line.frames, 120);
    EXPECT_EQ(line.width, 800);
    EXPECT_EQ(line.height, 480);
    EXPECT_EQ(line.language, "ko");
    EXPECT_EQ(line.seed, -7);
    EXPECT_TRUE(line.report);
    EXPECT_EQ(line.screenshotFile, "out.png");
    EXPECT_EQ(line.dataDirectory, "/tmp/k");

    // The report is asked for without a file: report is true while reportFile stays empty.
    EXPECT_TRUE(line.reportFile.empty());

    // Here a word without dashes follows "--report", so it becomes the file, and the options after
    // it are still read.
    const char* toFile[] = {"korvalo", "--report", "out/report.json", "--headless", "--frames", "1"};
    CommandLine reporting;
    ASSERT_TRUE(CommandLine::parse(std::size(toFile), toFile, reporting, error)) << error;
    EXPECT_TRUE(reporting.report);
    EXPECT_EQ(reporting.reportFile, "out/report.json");
    EXPECT_TRUE(reporting.headless);

    CommandLine defaults;
    const char* none[] = {"korvalo"};
    ASSERT_TRUE(CommandLine::parse(1, none, defaults, error));
    EXPECT_FALSE(defaults.headless);
    // An absent frame count is kept apart from any number, so a session without a limit needs no
    // special value.
    EXPECT_FALSE(defaults.frames.has_value());
    EXPECT_EQ(defaults.width, 1024);
    EXPECT_EQ(defaults.height, 614);
}

TEST(CommandLineTest, ABadArgumentGivesOneClearMessage) {
    struct Case {
        std::vector<const char*> argv;
        const char* message;
    };
    // The frame counts 0 and 10000001 lie just outside the range at either end. "0x614" is read as
    // a width of 0 and a height of 614, not as a hexadecimal number, and fails because each side
    // must be at least 1. "--headless" is valid by itself and is refused for the missing
    // "--frames".
    const Case cases[] = {
        {{"korvalo", "--frames", "0"}, "--frames needs a whole number from 1 to 10000000, not \"0\""},
        {{"korvalo", "--frames", "12x"}, "--frames needs a whole number from 1 to 10000000, not \"12x\""},
        {{"korvalo", "--frames", "10000001"},
         "--frames needs a whole number from 1 to 10000000, not \"10000001\""},
        {{"korvalo", "--frames"}, "--frames needs a value"},
        {{"korvalo", "--size", "1024"}, "--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not \"1024\""},
        {{"korvalo", "--size", "0x614"},
         "--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not \"0x614\""},
        {{"korvalo", "--lang", "fr"}, "--lang needs en, ko or zh, not \"fr\""},
        {{"korvalo", "--fast"}, "unknown argument \"--fast\""},
        {{"korvalo", "--\x1b[2J"}, "unknown argument \"--\\x1b[2J\""},
        {{"korvalo", "--headless"}, "--headless needs --frames N: there is no window to close"},
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(static_cast<int>(c.argv.size()), c.argv.data(), line, error));
        // The whole message is compared, so the control character in the unknown argument must
        // come back as the visible text \x1b.
        EXPECT_EQ(error, c.message);
    }
}

// The bound a recording's length is held to is the one --help gives for --frames.
TEST(CommandLineTest, TheHelpGivesTheFrameBound) {
    // The bound is built from MAX_FRAMES and not written out, so changing the constant without the
    // help text fails here. The spacing of the help column is part of the match.
    const std::string help = CommandLine::optionHelp();
    EXPECT_NE(
        help.find("--frames N        stop after N frames, 1 to " + std::to_string(SessionLimits::MAX_FRAMES)),
        std::string::npos)
        << help;
}

}  // namespace
