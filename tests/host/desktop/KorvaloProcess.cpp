/*
 * Runs the game through the shell and cuts the results down to what a test can compare. Standard
 * output comes back in the Outcome, while standard error goes to a file that readAll can load.
 * From that output lastLine takes the report, and playedFigures strips what varies between runs.
 */
#include "host/desktop/KorvaloProcess.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>

Outcome runKorvalo(const std::string& arguments, const std::filesystem::path& errors,
                   const std::string& prefix) {
    return runExecutable(KORVALO_EXECUTABLE, arguments, errors, prefix);
}

Outcome runExecutable(const std::filesystem::path& executable, const std::string& arguments,
                      const std::filesystem::path& errors, const std::string& prefix) {
    const std::string command = prefix + executable.string() + " " + arguments + " 2>" + errors.string();
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
    const int status = pclose(pipe);
    // An end by a signal carries no exit status, so it gives -1, the value a failed popen also
    // leaves.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::pair<unsigned, unsigned> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // PNG integers are big-endian: bytes 0, 0, 4, 0 make 1024.
    auto word = [&](int at) {
        return unsigned(header[at]) << 24 | unsigned(header[at + 1]) << 16 | unsigned(header[at + 2]) << 8 |
               header[at + 3];
    };
    // A file shorter than 24 bytes fails the read and gives zeros too.
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    return {word(16), word(20)};
}

std::string lastLine(const std::string& out) {
    // Starting at size - 2 skips the closing newline: "a\nb\n" gives "b\n".
    const std::size_t lineStart = out.rfind('\n', out.size() - 2);
    return out.substr(lineStart == std::string::npos ? 0 : lineStart + 1);
}

std::string playedFigures(const std::string& report) {
    // None of them is first: the scene opens the report.
    static const std::regex measured(",\"((step|draw|frame)_ms\":\\{[^}]*\\}|peak_rss_kb\":\\d+)");
    // Each match takes its leading comma along, so the remaining fields stay properly separated.
    return std::regex_replace(report, measured, "");
}
