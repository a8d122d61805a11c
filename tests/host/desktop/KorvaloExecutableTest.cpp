#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "host/desktop/KorvaloProcess.h"
#include "support/TemporaryDirectory.h"

namespace {

class KorvaloExecutableTest : public ::testing::Test {
  protected:
    std::string dataDirArgument() const { return "--data-dir " + (dir.path() / "data").string(); }
    TemporaryDirectory dir;
};

TEST_F(KorvaloExecutableTest, ANormalStartOpensOnTheTitleScreen) {
    const Outcome run =
        runKorvalo("--headless --frames 30 --report " + dataDirArgument(), dir.path() / "errors");
    ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");
    ASSERT_FALSE(run.out.empty());
    EXPECT_EQ(lastLine(run.out).rfind("{\"scene\":\"title\",", 0), 0u) << run.out;
}

TEST_F(KorvaloExecutableTest, AHeadlessRunWritesTheScreenshotAndPrintsItsReport) {
    const auto png = dir.path() / "out.png";
    const Outcome run = runKorvalo("--headless --debug-start --frames 120 --report --screenshot " +
                                       png.string() + " " + dataDirArgument(),
                                   dir.path() / "errors");
    ASSERT_EQ(run.exitCode, 0) << readAll(dir.path() / "errors");
    EXPECT_EQ(pngSize(png), (std::pair<unsigned, unsigned>{1024, 614}));
    ASSERT_FALSE(run.out.empty());
    const std::string last = lastLine(run.out);
    EXPECT_EQ(last.rfind("{\"scene\":\"run\",\"frames\":120,", 0), 0u) << last;
    for (const char* key :
         {"\"distance\":", "\"speed\":", "\"kills\":", "\"lives\":", "\"revives\":", "\"coins\":",
          "\"crystals\":", "\"step_ms\":{\"mean\":", "\"draw_ms\":{\"mean\":", "\"p99\":", "\"max\":",
          "\"frame_ms\":{\"mean\":", "\"draw_calls\":{\"mean\":", "\"quads\":{\"mean\":", "\"peak_rss_kb\":"}) {
        EXPECT_NE(last.find(key), std::string::npos) << key << " in " << last;
    }
    EXPECT_EQ(last.back(), '\n');
    EXPECT_EQ(last.find('\n'), last.size() - 1) << "one line";
}

TEST_F(KorvaloExecutableTest, ABadStartSaysWhyInOneLineAndExitsWithAnError) {
    std::ofstream(dir.path() / "bad.script") << "0 tap 10 10\nsoon back\n";
    struct Case {
        std::string arguments;
        std::string message;
    };
    const Case cases[] = {
        {"--frames none", "korvalo: --frames needs a whole number of at least 1, not \"none\""},
        {"--script " + (dir.path() / "missing.script").string(),
         "korvalo: cannot read the script " + (dir.path() / "missing.script").string()},
        {"--script " + (dir.path() / "bad.script").string(),
         "korvalo: script line 2: it must start with a frame number: \"soon back\""},
        {"--screenshot /nonexistent/out.png",
         "korvalo: cannot write the screenshot /nonexistent/out.png: /nonexistent is not a writable "
         "directory"},
        {"--lose-context 1", "korvalo: --lose-context needs fewer losses than frames after the first"},
        {"--run-stats",
         "korvalo: --run-stats needs --autoplay: the runs are counted by the player that plays them"},
    };
    for (const Case& c : cases) {
        const Outcome run = runKorvalo("--headless --frames 1 " + c.arguments + " " + dataDirArgument(),
                                       dir.path() / "errors");
        EXPECT_NE(run.exitCode, 0) << c.arguments;
        const std::string errors = readAll(dir.path() / "errors");
        EXPECT_EQ(errors.substr(0, errors.find('\n')), c.message);
    }
}

}  // namespace
