#pragma once

#include <filesystem>
#include <string>
#include <utility>

// Runs of the game executable, for the tests that start it as a player would.
struct Outcome {
    int exitCode = -1;
    std::string out;
};

// Runs the game executable with the arguments, after `prefix` (a command that runs it, as xvfb-run);
// standard error goes to `errors`.
Outcome runKorvalo(const std::string& arguments, const std::filesystem::path& errors,
                   const std::string& prefix = "");
// The same with another copy of the game executable.
Outcome runExecutable(const std::filesystem::path& executable, const std::string& arguments,
                      const std::filesystem::path& errors, const std::string& prefix = "");
std::string readAll(const std::filesystem::path& path);
// Width and height from a PNG's header chunk; zeros if it is not a PNG.
std::pair<unsigned, unsigned> pngSize(const std::filesystem::path& path);
// The report's line, which ends the output.
std::string lastLine(const std::string& out);
// The report without the figures that differ from run to run of the same session (frame times and
// memory): what the game itself played.
std::string playedFigures(const std::string& report);
