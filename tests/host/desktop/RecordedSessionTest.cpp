#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>

#include "host/desktop/KorvaloProcess.h"
#include "support/TemporaryDirectory.h"

namespace {

// The report without its frame times and the bot's totals: what a replay must give again.
std::string replayedFigures(const std::string& report) {
    // A replay is driven by the script instead of the bot, so the bot's totals cannot be compared.
    // The pattern ends at the first closing brace and thus expects no object nested inside
    // "autoplay".
    return std::regex_replace(playedFigures(report), std::regex(",\"autoplay\":\\{[^}]*\\}"), "");
}

class RecordedSessionTest : public ::testing::Test {
  protected:
    // Runs the game; returns its report.
    std::string play(const std::string& name, const std::string& arguments, const std::string& prefix = "") {
        const auto errors = dir.path() / (name + ".errors");
        const std::string command = arguments + " --data-dir " + (dir.path() / name).string() + " --report " +
                                    report(name) + " --screenshot " + screenshot(name) + " --quad-digest " +
                                    quadDigest(name);
        const Outcome run = runKorvalo(command, errors, prefix);
        EXPECT_EQ(run.exitCode, 0) << readAll(errors);
        return readAll(report(name));
    }
    std::string report(const std::string& name) const { return (dir.path() / (name + ".json")).string(); }
    std::string screenshot(const std::string& name) const { return (dir.path() / (name + ".png")).string(); }
    std::string quadDigest(const std::string& name) const {
        return (dir.path() / (name + ".quads")).string();
    }
    std::string path(const std::string& name) const { return (dir.path() / name).string(); }

    void expectReplayedTheSame(const std::string& recorded) {
        const std::string replayed = play("replay", "--headless --script " + path("session.rec"));
        ASSERT_FALSE(recorded.empty());
        EXPECT_EQ(replayedFigures(replayed), replayedFigures(recorded));
        EXPECT_EQ(readAll(screenshot("replay")), readAll(screenshot("recorded"))) << "the last frames differ";
        EXPECT_EQ(readAll(quadDigest("replay")), readAll(quadDigest("recorded")))
            << "the replay drew otherwise";
    }

    TemporaryDirectory dir;
};

TEST_F(RecordedSessionTest, AnAutoplayedSessionReplaysToTheSameReportAndLastFrame) {
    const std::string recorded =
        play("recorded", "--headless --autoplay --seed 4 --frames 900 --record " + path("session.rec"));
    EXPECT_NE(recorded.find("\"kills\":"), std::string::npos);
    expectReplayedTheSame(recorded);
}

// The window plays on the wall clock: its recorded steps move the replay's clock the same way. An
// offscreen replay asks the renderer for the same quads as the window did, frame by frame; its
// pixels are not compared with the window's, since a GPU may cover an edge pixel of two different
// surfaces differently. A replay in a window draws on the same kind of surface, pixel for pixel.
TEST_F(RecordedSessionTest, AScriptedWindowSessionReplaysToTheSameReportAndDrawing) {
    std::ofstream(path("input.script")) << "10 tap 512 400\n60 tap 512 300\n200 tilt -0.3\n240 tilt 0\n"
                                           "300 tap 512 300\n";
    const std::string window = "xvfb-run -a env SDL_AUDIODRIVER=dummy LSAN_OPTIONS=suppressions=" +
                               std::string(KORVALO_WINDOW_LEAKS) + " ";
    const std::string recorded = play(
        "recorded",
        "--debug-start --frames 360 --script " + path("input.script") + " --record " + path("session.rec"),
        window);
    const std::string session = readAll(path("session.rec"));
    EXPECT_NE(session.find("\n0 debug-start\n"), std::string::npos);
    EXPECT_NE(session.find(" step "), std::string::npos);
    const std::string drawn = readAll(quadDigest("recorded"));
    ASSERT_NE(drawn.find("\n359 "), std::string::npos) << "a line for each of the 360 frames";

    const std::string replayed = play("replay", "--headless --script " + path("session.rec"));
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(replayedFigures(replayed), replayedFigures(recorded));
    EXPECT_EQ(readAll(quadDigest("replay")), drawn) << "the replay drew otherwise";

    const std::string inWindow = play("window-replay", "--script " + path("session.rec"), window);
    EXPECT_EQ(replayedFigures(inWindow), replayedFigures(recorded));
    EXPECT_EQ(readAll(quadDigest("window-replay")), drawn) << "the replay drew otherwise";
    EXPECT_EQ(readAll(screenshot("window-replay")), readAll(screenshot("recorded")))
        << "the last frames differ";
}

TEST_F(RecordedSessionTest, ACutRecordingIsRefusedWithTheLineWhereItStops) {
    play("recorded", "--headless --autoplay --seed 2 --frames 200 --record " + path("session.rec"));
    std::string text = readAll(path("session.rec"));
    // The run of 200 frames ends with "200 end"; erasing from there leaves the last input line
    // whole, with its newline.
    text.erase(text.rfind("200 end"));
    std::ofstream(path("cut.rec")) << text;
    // With each line left ending in a newline, their count is also the number of the last line,
    // which the error must name.
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    // Started directly because play() expects exit code 0, while a refused script ends with 2.
    const Outcome run = runKorvalo("--headless --script " + path("cut.rec"), dir.path() / "cut.errors");
    EXPECT_EQ(run.exitCode, 2);
    const std::string errors = readAll(dir.path() / "cut.errors");
    EXPECT_EQ(errors, "korvalo: script line " + std::to_string(lines) +
                          ": the recording stops here without its end line (cut short?)\n");
}

TEST_F(RecordedSessionTest, ARecordingsLengthReplacesTheFramesAsked) {
    std::ofstream(path("session.rec")) << "0 seed 5\n0 interval 0.016666666666666666\n0 size 320 200\n"
                                          "40 tap 160 100\n150 end\n";
    const std::string replayed = play("replay", "--headless --frames 20 --script " + path("session.rec"));
    EXPECT_NE(replayed.find("\"frames\":150,"), std::string::npos) << replayed;

    // The frames that replace those asked for are held to the rest of the command line.
    const Outcome run =
        runKorvalo("--headless --frames 1000 --lose-context 500 --script " + path("session.rec"),
                   dir.path() / "losses.errors");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(readAll(dir.path() / "losses.errors"),
              "korvalo: --lose-context needs fewer losses than frames after the first\n");
}

// The language recorded is the one the texts were shown in, which a replay can be given again.
TEST_F(RecordedSessionTest, ASessionOnASystemInALanguageWithoutTextsReplays) {
    const std::string recorded =
        play("recorded", "--headless --autoplay --seed 6 --frames 60 --record " + path("session.rec"),
             "env LC_ALL= LC_MESSAGES= LANG=fr_FR.UTF-8 ");
    EXPECT_NE(readAll(path("session.rec")).find("\n0 lang en\n"), std::string::npos);
    expectReplayedTheSame(recorded);
}

}  // namespace
