/*
 * Checks the text form of a recorded session in both directions. The first test writes a start,
 * one event of each listed kind and an end with the Script formatters, parses the text and expects
 * equal values; the second feeds in damaged recordings and expects an error that names the line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/Script.h"

namespace {

using Kind = ScriptEvent::Kind;

// Values a kind does not use stay zero, and the round trip expects them to be read back as zero.
ScriptEvent event(long frame, Kind kind, float x = 0.f, float y = 0.f, double seconds = 0.0) {
    ScriptEvent e;
    e.frame = frame;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.seconds = seconds;
    return e;
}

TEST(RecordedScriptTest, EveryInputWrittenReadsBackTheSame) {
    // Values such as 1/3 have no short decimal form, and the comparisons below are exact, so the
    // text must carry enough digits to restore each float and double.
    const std::vector<ScriptEvent> inputs = {
        event(0, Kind::DOWN, 783.123413f, 0.5f),
        event(0, Kind::MOVE, 1.f / 3.f, 2.f),
        event(1, Kind::UP, 3.f, 4.f),
        event(1, Kind::TILT, -0.916331112f),
        event(2, Kind::BACK),
        event(2, Kind::MENU),
        event(3, Kind::PAUSE),
        event(4, Kind::RESUME),
        event(5, Kind::RESIZE, 700.f, 700.f),
        event(5, Kind::STEP, 0.f, 0.f, 0.048711),
    };
    RecordedSession start;
    start.seed = -12;
    start.interval = 1.0 / 60.0;
    start.size = {1024, 614};
    start.language = "ko";
    start.debugStart = true;
    // The formatters return a line without its newline, so the test adds one after each.
    std::string text = Script::formatStart(start) + "\n";
    for (const ScriptEvent& input : inputs) text += Script::format(input) + "\n";
    // The end names frame 6, later than the last event at 5, so the frame count has to come from
    // this line.
    text += Script::formatEnd(6) + "\n";

    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse(text, script, error)) << error << "\n" << text;
    // The start and end lines must not appear among the events. A wrong count stops the test here,
    // before the loop indexes both lists.
    ASSERT_EQ(script.events().size(), inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(Script::format(inputs[i]));
        EXPECT_EQ(script.events()[i].frame, inputs[i].frame);
        EXPECT_EQ(script.events()[i].kind, inputs[i].kind);
        EXPECT_EQ(script.events()[i].x, inputs[i].x);
        EXPECT_EQ(script.events()[i].y, inputs[i].y);
        EXPECT_EQ(script.events()[i].seconds, inputs[i].seconds);
    }
    const RecordedSession& read = script.recorded();
    EXPECT_EQ(read.seed, -12);
    EXPECT_EQ(read.interval, 1.0 / 60.0);
    EXPECT_EQ(read.size, (std::pair<int, int>{1024, 614}));
    EXPECT_EQ(read.language, "ko");
    EXPECT_TRUE(read.debugStart);
    EXPECT_EQ(read.frames, 6);
}

TEST(RecordedScriptTest, ACutOrEditedRecordingNamesItsLine) {
    const std::string start = "0 seed 3\n0 interval 0.016666666666666666\n0 size 1024 614\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {start + "4 down 10 20\n5 up 10 20\n",
         "script line 5: the recording stops here without its end line"},
        {start + "4 down 10 20\n5 st", "script line 5: unknown event \"st\""},
        {start + "4 step 0.0166\n4 step 0\n9 end\n",
         "script line 5: \"step\" needs seconds above 0, at most 1"},
        {start + "9 end\n10 back\n", "script line 5: nothing follows the end of a recording"},
        {start + "3 resize 0 614\n9 end\n", "script line 4: \"resize\" needs a width and a height"},
        {"0 seed three\n9 end\n", "script line 1: \"seed\" needs a whole number"},
        {"2 size 800 480\n9 end\n", "script line 1: \"size\" belongs to frame 0"},
        {start + "9 end\n# a comment after the end is fine\n8 back\n",
         "script line 6: nothing follows the end of a recording"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, script, error)) << c.text;
        // Only the beginning has to match, so a message may go on with further detail.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

}  // namespace
