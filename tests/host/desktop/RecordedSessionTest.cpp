#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "desktop/Script.h"
#include "engine/render/Image.h"
#include "host/desktop/KorvaloProcess.h"
#include "support/TemporaryDirectory.h"

namespace {

using Kind = ScriptEvent::Kind;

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
    std::string text = Script::formatStart(start) + "\n";
    for (const ScriptEvent& input : inputs) text += Script::format(input) + "\n";
    text += Script::formatEnd(6) + "\n";

    Script script;
    std::string error;
    ASSERT_TRUE(Script::parse(text, script, error)) << error << "\n" << text;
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
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// Pixels that differ between two screenshots; all of them when either cannot be read or the sizes differ.
std::size_t differingPixels(const std::string& first, const std::string& second) {
    const auto a = engine::loadImageFile(first), b = engine::loadImageFile(second);
    if (!a || !b || a->width != b->width || a->height != b->height)
        return std::numeric_limits<std::size_t>::max();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a->pixels.size(); i += 4)
        differing += !std::equal(a->pixels.begin() + i, a->pixels.begin() + i + 4, b->pixels.begin() + i);
    return differing;
}

// The report without its frame times and the bot's totals: what a replay must give again.
std::string replayedFigures(const std::string& report) {
    return std::regex_replace(playedFigures(report), std::regex(",\"autoplay\":\\{[^}]*\\}"), "");
}

class RecordedSessionTest : public ::testing::Test {
  protected:
    // Runs the game; returns its report.
    std::string play(const std::string& name, const std::string& arguments, const std::string& prefix = "") {
        const auto errors = dir.path() / (name + ".errors");
        const std::string command = arguments + " --data-dir " + (dir.path() / name).string() + " --report " +
                                    report(name) + " --screenshot " + screenshot(name);
        const Outcome run = runKorvalo(command, errors, prefix);
        EXPECT_EQ(run.exitCode, 0) << readAll(errors);
        return readAll(report(name));
    }
    std::string report(const std::string& name) const { return (dir.path() / (name + ".json")).string(); }
    std::string screenshot(const std::string& name) const { return (dir.path() / (name + ".png")).string(); }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }

    void expectReplayedTheSame(const std::string& recorded) {
        const std::string replayed = play("replay", "--headless --script " + path("session.rec"));
        ASSERT_FALSE(recorded.empty());
        EXPECT_EQ(replayedFigures(replayed), replayedFigures(recorded));
        EXPECT_EQ(readAll(screenshot("replay")), readAll(screenshot("recorded"))) << "the last frames differ";
    }

    TemporaryDirectory dir;
};

TEST_F(RecordedSessionTest, AnAutoplayedSessionReplaysToTheSameReportAndLastFrame) {
    const std::string recorded =
        play("recorded", "--headless --autoplay --seed 4 --frames 900 --record " + path("session.rec"));
    EXPECT_NE(recorded.find("\"kills\":"), std::string::npos);
    expectReplayedTheSame(recorded);
}

// The window plays on the wall clock: its recorded steps move the replay's clock the same way.
// llvmpipe draws plain textured quads through a fast path of its own whose rounding differs by a
// level in a few pixels between a window's surface and an offscreen one; with it off, both draw as
// GL says. Even so the two surfaces can cover a pixel on an edge differently, for some poses of the
// hero (a window replay of the same recording matches the window byte for byte, and offscreen
// replays match each other): the offscreen replay may differ from the window in a few pixels, where
// a replay gone another way differs along every moving outline.
constexpr std::size_t EDGE_PIXELS_SURFACES_MAY_DIFFER = 16;

TEST_F(RecordedSessionTest, AScriptedWindowSessionReplaysToTheSameReportAndLastFrame) {
    std::ofstream(path("input.script")) << "10 tap 512 400\n60 tap 512 300\n200 tilt -0.3\n240 tilt 0\n"
                                           "300 tap 512 300\n";
    const std::string sameRounding = "env LP_PERF=no_linear ";
    const std::string window = "xvfb-run -a " + sameRounding +
                               "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" + KORVALO_WINDOW_LEAKS +
                               " ";
    const std::string recorded = play(
        "recorded",
        "--debug-start --frames 360 --script " + path("input.script") + " --record " + path("session.rec"),
        window);
    const std::string session = readAll(path("session.rec"));
    EXPECT_NE(session.find("\n0 debug-start\n"), std::string::npos);
    EXPECT_NE(session.find(" step "), std::string::npos);

    const std::string replayed = play("replay", "--headless --script " + path("session.rec"), sameRounding);
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(replayedFigures(replayed), replayedFigures(recorded));
    EXPECT_LE(differingPixels(screenshot("replay"), screenshot("recorded")), EDGE_PIXELS_SURFACES_MAY_DIFFER)
        << "the last frames differ";

    const std::string inWindow = play("window-replay", "--script " + path("session.rec"), window);
    EXPECT_EQ(replayedFigures(inWindow), replayedFigures(recorded));
    EXPECT_EQ(readAll(screenshot("window-replay")), readAll(screenshot("recorded")))
        << "the last frames differ";
}

TEST_F(RecordedSessionTest, ACutRecordingIsRefusedWithTheLineWhereItStops) {
    play("recorded", "--headless --autoplay --seed 2 --frames 200 --record " + path("session.rec"));
    std::string text = readAll(path("session.rec"));
    text.erase(text.rfind("200 end"));
    std::ofstream(path("cut.rec")) << text;
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    const Outcome run = runKorvalo("--headless --script " + path("cut.rec"), dir.path() / "cut.errors");
    EXPECT_EQ(run.exitCode, 2);
    const std::string errors = readAll(dir.path() / "cut.errors");
    EXPECT_EQ(errors, "korvalo: script line " + std::to_string(lines) +
                          ": the recording stops here without its end line (cut short?)\n");
}

}  // namespace
