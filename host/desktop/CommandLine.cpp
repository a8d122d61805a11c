/*
 * Turns the program's arguments into a CommandLine, or stops at the first bad one with a message.
 * parse() sets plain switches itself and looks up options that take a value in a table of small
 * functions, each of which checks its value and stores it. Once all arguments are read, it checks
 * the rules that tie options to each other. checkFrames() is kept apart so that it can run again
 * when a script has supplied the number of frames.
 */
#include "desktop/CommandLine.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <map>

#include "common/NumberText.h"
#include "common/PrintableText.h"
#include "common/SessionLimits.h"

namespace {

using SessionLimits::MAX_FRAMES;

using ValueOption = std::function<bool(CommandLine&, const std::string&, std::string&)>;

// Built once, at the first call. Each entry stores its value in the line it is given, or returns
// false with the message set. A new option that takes a value needs an entry here and its text in
// usage() and optionHelp().
const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> options = {
        {"--frames",
         [](CommandLine& line, const std::string& value, std::string& error) {
             long frames = 0;
             // parseLong is given only the lower limit, so the upper one is tested here.
             if (!parseLong(value, 1, frames) || frames > MAX_FRAMES) {
                 error = "--frames needs a whole number from 1 to " + std::to_string(MAX_FRAMES) + ", not " +
                         quotedForMessage(value);
                 return false;
             }
             // The assignment also marks the optional as present, which is how checkFrames() tells
             // a limited run from an endless one.
             line.frames = frames;
             return true;
         }},
        {"--script",
         [](CommandLine& line, const std::string& value, std::string&) {
             // The file is not opened here. parse() only looks at whether the name is empty, to
             // decide if the frame checks can be made yet.
             line.scriptFile = value;
             return true;
         }},
        {"--record",
         [](CommandLine& line, const std::string& value, std::string&) {
             line.recordFile = value;
             return true;
         }},
        {"--screenshot",
         [](CommandLine& line, const std::string& value, std::string&) {
             line.screenshotFile = value;
             return true;
         }},
        {"--quad-digest",
         [](CommandLine& line, const std::string& value, std::string&) {
             line.quadDigestFile = value;
             return true;
         }},
        {"--size",
         [](CommandLine& line, const std::string& value, std::string& error) {
             // parseSize fills both fields of the line directly, so a good value needs no further
             // step.
             if (parseSize(value, line.width, line.height)) return true;
             error = "--size needs WIDTHxHEIGHT in pixels (1 to 8192 each), not " + quotedForMessage(value);
             return false;
         }},
        {"--lang",
         [](CommandLine& line, const std::string& value, std::string& error) {
             if (SessionLimits::isGameLanguage(value)) {
                 line.language = value;
                 return true;
             }
             error = "--lang needs en, ko or zh, not " + quotedForMessage(value);
             return false;
         }},
        {"--data-dir",
         [](CommandLine& line, const std::string& value, std::string& error) {
             if (value.empty()) {
                 error = "--data-dir needs a directory";
                 return false;
             }
             line.dataDirectory = value;
             return true;
         }},
        {"--assets",
         [](CommandLine& line, const std::string& value, std::string& error) {
             // An empty assetsDirectory stands for the default assets, so an empty value cannot be
             // taken as a directory.
             if (value.empty()) {
                 error = "--assets needs a directory";
                 return false;
             }
             line.assetsDirectory = value;
             return true;
         }},
        {"--lose-context",
         [](CommandLine& line, const std::string& value, std::string& error) {
             long losses = 0;
             if (!parseLong(value, 1, losses) || losses > CommandLine::MAX_CONTEXT_LOSSES) {
                 error = "--lose-context needs a whole number from 1 to " +
                         std::to_string(CommandLine::MAX_CONTEXT_LOSSES) + ", not " + quotedForMessage(value);
                 return false;
             }
             // The cast loses nothing: the value was just held to 1 to MAX_CONTEXT_LOSSES, which
             // is 10000.
             line.contextLosses = static_cast<int>(losses);
             return true;
         }},
        {"--seed",
         [](CommandLine& line, const std::string& value, std::string& error) {
             long seed = 0;
             // LONG_MIN as the lower limit lets negative seeds in. The field is optional, so a
             // seed of 0 differs from no seed at all.
             if (!parseLong(value, LONG_MIN, seed)) {
                 error = "--seed needs a whole number, not " + quotedForMessage(value);
                 return false;
             }
             line.seed = seed;
             return true;
         }},
    };
    return options;
}

}  // namespace

// On failure the line keeps what the earlier arguments had set, so a caller should use it only
// after true. An option with a value that is given twice ends with the later value.
bool CommandLine::parse(int argc, const char* const argv[], CommandLine& line, std::string& error) {
    // Starts at 1 because argv[0] is the program's name. The loop also moves i forward itself when
    // an option takes the next argument.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--autoplay") {
            line.autoplay = true;
        } else if (argument == "--report") {
            line.report = true;
            // The file is optional: a following option is not taken for one.
            if (i + 1 < argc && argv[i + 1][0] != '-') line.reportFile = argv[++i];
        } else if (argument == "--run-stats") {
            line.runStats = true;
        } else if (argument == "--help") {
            line.help = true;
        } else if (argument == "--debug-start") {
            // The whole argument must match a name in the table, so "--frames 10" is understood
            // and "--frames=10" ends as an unknown argument.
            line.debugStart = true;
        } else if (auto option = valueOptions().find(argument); option != valueOptions().end()) {
            if (i + 1 >= argc) {
                error = argument + " needs a value";
                return false;
            }
            // The next argument is taken as the value even when it starts with '-', unlike the
            // optional file of --report; this is what lets "--seed -5" work.
            if (!option->second(line, argv[++i], error)) return false;
        } else {
            error = "unknown argument " + quotedForMessage(argument);
            return false;
        }
    }
    // Rules between options wait until the loop has read them all, so "--lose-context 3
    // --headless" is as good as the other order.
    if (line.contextLosses > 0 && !line.headless) {
        error = "--lose-context needs --headless: only the offscreen context can be lost on purpose";
        return false;
    }
    // A recorded script says itself how many frames it has: main checks them once it is read.
    if (!line.help && line.scriptFile.empty() && !checkFrames(line, error)) return false;
    if (line.runStats && !line.autoplay) {
        error = "--run-stats needs --autoplay: the runs are counted by the player that plays them";
        return false;
    }
    return true;
}

// Without a window nothing else would end the run, so a headless one must have a frame count. With
// a script, parse() leaves this check out and the caller has to make it once the length is known.
bool CommandLine::checkFrames(const CommandLine& line, std::string& error) {
    if (line.headless && !line.frames) {
        error = "--headless needs --frames N: there is no window to close";
        return false;
    }
    // Losses fall on distinct frames from 1 to N-1, so N frames have room for N-1 of them: with
    // --frames 10, 9 losses pass and 10 are refused, and with --frames 1 even a single loss is
    // refused. Without this test contextLossFrames() would quietly return fewer frames than were
    // asked for.
    if (line.contextLosses > 0 && line.frames && line.contextLosses >= *line.frames) {
        error = "--lose-context needs fewer losses than frames after the first";
        return false;
    }
    return true;
}

// One line with no line break at its end, unlike optionHelp(), whose text ends with one.
const char* CommandLine::usage() {
    return "usage: korvalo [--headless] [--frames N] [--autoplay] [--script FILE] [--screenshot PNG] "
           "[--size WxH] [--lang en|ko|zh] [--data-dir DIR] [--assets DIR] [--seed N] [--report [FILE]] "
           "[--debug-start] "
           "[--run-stats] [--lose-context N] [--record FILE] [--quad-digest FILE]";
}

// The limits and defaults are written out as plain text. The size 1024x614 has to be changed
// together with DEFAULT_WIDTH and DEFAULT_HEIGHT, and the languages together with the message of
// --lang and usage().
const char* CommandLine::optionHelp() {
    return "  --headless        draw offscreen (no display needed); time moves one frame interval per frame\n"
           "  --frames N        stop after N frames, 1 to 10000000 (default: until the window closes)\n"
           "  --autoplay        let the game play itself\n"
           "  --script FILE     timed input, one event a line: FRAME down|move|up|tap X Y, FRAME tilt X,\n"
           "                    FRAME back|menu|pause|resume, FRAME resize W H, FRAME step SECONDS\n"
           "                    (FRAME 0 to 10000000; X, Y in frame pixels from the top left; '#' starts\n"
           "                    a comment)\n"
           "  --screenshot PNG  write the last frame\n"
           "  --size WxH        frame size in pixels (default 1024x614)\n"
           "  --lang en|ko|zh   language of the texts (default: the system's)\n"
           "  --data-dir DIR    where the saved progress lives (default: ~/.local/share/korvalo)\n"
           "  --assets DIR      the game's assets from DIR (default: the build's, else those beside the "
           "program)\n"
           "  --seed N          seed of the random draws\n"
           "  --report [FILE]   one JSON line with the run's figures at exit: printed, or written to FILE\n"
           "  --debug-start     go straight into a run instead of the title screen\n"
           "  --run-stats       with --autoplay: as each run after the first starts, print a JSON line of\n"
           "                    the texture and sprite-frame cache sizes and the resident memory\n"
           "  --lose-context N  headless: lose the GL context before N random frames (from --seed)\n"
           "  --record FILE     write every input of the session as a script, with the seed, the frame\n"
           "                    interval, the size and the window's frame steps: --headless --script FILE\n"
           "                    replays it (its seed, size, language and length replace --seed, --size,\n"
           "                    --lang and --frames)\n"
           "  --quad-digest FILE  write a line a drawn frame: its number, draw calls, quads and a digest\n"
           "                    of every quad the renderer was asked to draw (the same on every surface)\n";
}
