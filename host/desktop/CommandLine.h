#pragma once

#include <optional>
#include <string>

// What the korvalo executable was asked to do.
struct CommandLine {
    static constexpr int DEFAULT_WIDTH = 1024;
    static constexpr int DEFAULT_HEIGHT = 614;
    // Each loss is drawn on a frame of its own, chosen before the first frame.
    static constexpr int MAX_CONTEXT_LOSSES = 10000;

    bool headless = false;
    // Unlimited (until the window closes) when absent.
    std::optional<long> frames;
    bool autoplay = false;
    std::string scriptFile;
    // Where the session's inputs are written, in the script format.
    std::string recordFile;
    std::string screenshotFile;
    // Where a digest of what each drawn frame asked the renderer to draw is written.
    std::string quadDigestFile;
    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    std::string language;
    std::string dataDirectory;
    // The game's assets; the build's, or those beside the program, when empty.
    std::string assetsDirectory;
    std::optional<long> seed;
    bool report = false;
    // Where the report goes; standard output when empty.
    std::string reportFile;
    // After every finished autoplayed run (as the next starts), a line of the cache sizes and memory.
    bool runStats = false;
    // GL context losses at random frames of a headless run (chosen from the seed).
    int contextLosses = 0;
    bool help = false;
    // Straight into a run instead of the title screen.
    bool debugStart = false;

    // Fills `line` from the arguments; false with one clear message in `error` otherwise.
    static bool parse(int argc, const char* const argv[], CommandLine& line, std::string& error);
    // Whether the frames to play agree with the rest: checked again once a recording gave its length.
    static bool checkFrames(const CommandLine& line, std::string& error);
    static const char* usage();
    // What each option does, after the usage line.
    static const char* optionHelp();
};
