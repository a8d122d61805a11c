// Autoplayed runs of the real game under the sanitizers: nothing piles up from run to run, and a
// GL context lost at random frames leaves the game drawing what it would have drawn.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace fs = std::filesystem;

namespace {

// Two minutes of game time: the player's runs last about half a minute each.
constexpr const char* SOAK_FRAMES = "7200";
constexpr const char* SMALL_FRAME = "256x154";

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Outcome runKorvalo(const std::string& arguments, const fs::path& errors) {
    const std::string command = std::string(KORVALO_EXECUTABLE) + " " + arguments + " 2>" + errors.string();
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readAll(errors);
    return run;
}

void expectNoSanitizerReport(const Outcome& run) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(run.errors.find(mark), std::string::npos) << run.errors;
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

// The report's figures of the game itself, without the frame times that vary from run to run.
std::string playedFigures(const std::string& out) {
    const std::size_t start = out.rfind("{\"scene\":");
    const std::size_t times = out.find(",\"step_ms\"", start);
    return start == std::string::npos || times == std::string::npos ? "" : out.substr(start, times - start);
}

class SoakTest : public ::testing::Test {
  protected:
    std::string autoplay(const std::string& name, const std::string& frames) const {
        return std::string("--headless --autoplay --seed 5 --size ") + SMALL_FRAME + " --frames " + frames +
               " --report --data-dir " + (dir.path() / name).string();
    }
    TemporaryDirectory dir;
};

TEST_F(SoakTest, EveryAutoplayedRunLeavesTheCachesAsTheFirstLeftThem) {
    const Outcome run = runKorvalo(autoplay("soak", SOAK_FRAMES) + " --run-stats", dir.path() / "errors");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    expectNoSanitizerReport(run);
    const std::vector<RunLine> runs = runLines(run.out);
    ASSERT_GE(runs.size(), 2u) << run.out;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].textures, runs[0].textures) << "textures after run " << i + 1;
        EXPECT_EQ(runs[i].spriteFrames, runs[0].spriteFrames) << "sprite frames after run " << i + 1;
    }
}

TEST_F(SoakTest, LosingTheContextAtRandomFramesLeavesTheSamePlayAndTheSameLastFrame) {
    const std::string frames = "1500";
    const fs::path steady = dir.path() / "steady.png";
    const fs::path lost = dir.path() / "lost.png";
    const Outcome without =
        runKorvalo(autoplay("steady", frames) + " --screenshot " + steady.string(), dir.path() / "errors1");
    const Outcome with = runKorvalo(
        autoplay("lost", frames) + " --lose-context 5 --screenshot " + lost.string(), dir.path() / "errors2");
    ASSERT_EQ(without.exitCode, 0) << without.errors;
    ASSERT_EQ(with.exitCode, 0) << with.errors;
    expectNoSanitizerReport(with);
    ASSERT_FALSE(playedFigures(without.out).empty()) << without.out;
    EXPECT_EQ(playedFigures(with.out), playedFigures(without.out));
    const std::string steadyPixels = readAll(steady);
    ASSERT_FALSE(steadyPixels.empty());
    EXPECT_TRUE(readAll(lost) == steadyPixels) << "the last frame differs after the context losses";
}

}  // namespace
