#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "support/TemporaryDirectory.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
};

// Runs the game executable with the arguments; standard error is kept apart from the output.
Outcome runKorvalo(const std::string& arguments, const std::filesystem::path& errors) {
    const std::string command = std::string(KORVALO_EXECUTABLE) + " " + arguments + " 2>" + errors.string();
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Width and height from a PNG's header chunk.
std::pair<unsigned, unsigned> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    auto word = [&](int at) {
        return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 | unsigned(header[at + 2]) << 8 |
               header[at + 3];
    };
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    return {word(16), word(20)};
}

class KorvaloExecutableTest : public ::testing::Test {
  protected:
    std::string dataDirArgument() const { return "--data-dir " + (dir.path() / "data").string(); }
    TemporaryDirectory dir;
};

// The report's last line, which ends the output.
std::string lastLine(const std::string& out) {
    const std::size_t lineStart = out.rfind('\n', out.size() - 2);
    return out.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
}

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
          "\"crystals\":", "\"step_ms\":{\"mean\":", "\"draw_ms\":{\"mean\":", "\"p99\":", "\"max\":"}) {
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
