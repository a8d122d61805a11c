// Autoplayed runs of the real game under the sanitizers: nothing piles up from run to run, and a
// GL context lost at random frames leaves the game drawing what it would have drawn.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "KorvaloProcess.h"
#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

// About eight minutes of game time: the player's runs last two to three minutes each, as it pays
// for continues. The frame is tiny because the run is about state, not pixels.
constexpr const char* SOAK_FRAMES = "30000";
constexpr const char* SOAK_FRAME = "64x39";
constexpr const char* SMALL_FRAME = "256x154";

void expectNoSanitizerReport(const fs::path& errorFile) {
    const std::string errors = readAll(errorFile);
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(errors.find(mark), std::string::npos) << errors;
}

struct RunLine {
    long textures;
    long spriteFrames;
};

std::vector<RunLine> runLines(const std::string& out) {
    static const std::regex line(R"(\{"run":\d+,"frame":\d+,"textures":(\d+),"sprite_frames":(\d+),)");
    std::vector<RunLine> runs;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        runs.push_back({std::stol((*it)[1]), std::stol((*it)[2])});
    return runs;
}

class SoakTest : public ::testing::Test {
  protected:
    std::string autoplay(const std::string& name, const std::string& frames,
                         const std::string& size = SMALL_FRAME) const {
        return "--headless --autoplay --seed 5 --size " + size + " --frames " + frames +
               " --report --data-dir " + (dir.path() / name).string();
    }
    TemporaryDirectory dir;
};

// The first run warms the caches (a picture or two is first needed then); from the second on,
// every run must leave them as the one before did.
TEST_F(SoakTest, EveryAutoplayedRunAfterTheFirstLeavesTheCachesAsItFoundThem) {
    const fs::path errors = dir.path() / "errors";
    const Outcome run = runKorvalo(autoplay("soak", SOAK_FRAMES, SOAK_FRAME) + " --run-stats", errors);
    ASSERT_EQ(run.exitCode, 0) << readAll(errors);
    expectNoSanitizerReport(errors);
    const std::vector<RunLine> runs = runLines(run.out);
    ASSERT_GE(runs.size(), 3u) << run.out;
    for (std::size_t i = 2; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].textures, runs[1].textures) << "textures after run " << i + 1;
        EXPECT_EQ(runs[i].spriteFrames, runs[1].spriteFrames) << "sprite frames after run " << i + 1;
    }
}

TEST_F(SoakTest, LosingTheContextAtRandomFramesLeavesTheSamePlayAndTheSameLastFrame) {
    const std::string frames = "1500";
    const fs::path steady = dir.path() / "steady.png";
    const fs::path lost = dir.path() / "lost.png";
    const fs::path errors = dir.path() / "errors";
    const Outcome without =
        runKorvalo(autoplay("steady", frames) + " --screenshot " + steady.string(), errors);
    ASSERT_EQ(without.exitCode, 0) << readAll(errors);
    const Outcome with =
        runKorvalo(autoplay("lost", frames) + " --lose-context 5 --screenshot " + lost.string(), errors);
    ASSERT_EQ(with.exitCode, 0) << readAll(errors);
    expectNoSanitizerReport(errors);
    ASSERT_FALSE(playedFigures(lastLine(without.out)).empty()) << without.out;
    EXPECT_EQ(playedFigures(lastLine(with.out)), playedFigures(lastLine(without.out)));
    const std::string steadyPixels = readAll(steady);
    ASSERT_FALSE(steadyPixels.empty());
    EXPECT_TRUE(readAll(lost) == steadyPixels) << "the last frame differs after the context losses";
}

}  // namespace
