/*
 * Reads session scripts, hands their events out frame by frame, and writes the same line format
 * for recordings. parse sends each line to parseLine, which either fills in the RecordedSession or
 * appends events, with one table of verbs giving names and operand counts to both reading and
 * writing. Helpers return false and leave one message, to which parse adds the line number. Once
 * parsed, takeEventsOf walks the sorted events with a cursor that only moves forward.
 */
#include "desktop/Script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/PrintableText.h"
#include "common/SessionLimits.h"

namespace {

using SessionLimits::MAX_FRAME_SIDE;
using SessionLimits::MAX_FRAMES;

// A word of the script and the event it makes. `tap` marks the word that expands into two events,
// a landing and a lift.
struct Verb {
    ScriptEvent::Kind kind;
    const char* name;
    int operands;
    bool tap = false;
};

// DOWN stands here twice, as "down" and as "tap"; format passes over the tap row. The table is
// static, so the pointers findVerb returns stay valid.
const std::vector<Verb>& verbs() {
    static const std::vector<Verb> table = {
        {ScriptEvent::Kind::DOWN, "down", 2},     {ScriptEvent::Kind::MOVE, "move", 2},
        {ScriptEvent::Kind::UP, "up", 2},         {ScriptEvent::Kind::DOWN, "tap", 2, true},
        {ScriptEvent::Kind::TILT, "tilt", 1},     {ScriptEvent::Kind::BACK, "back", 0},
        {ScriptEvent::Kind::MENU, "menu", 0},     {ScriptEvent::Kind::PAUSE, "pause", 0},
        {ScriptEvent::Kind::RESUME, "resume", 0}, {ScriptEvent::Kind::RESIZE, "resize", 2},
        {ScriptEvent::Kind::STEP, "step", 1},
    };
    return table;
}

const Verb* findVerb(const std::string& name) {
    for (const Verb& verb : verbs())
        if (name == verb.name) return &verb;
    return nullptr;
}

// The whole word has to be the number: "12px" parses as 12 but uses 2 of 4 characters and is
// refused. "nan" and "inf" do parse, and the finite check turns them away.
bool readNumber(std::istringstream& in, float& value) {
    std::string word;
    if (!(in >> word)) return false;
    std::size_t used = 0;
    try {
        value = std::stof(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == word.size() && std::isfinite(value);
}

// Accepts more than 0 and up to 1 inclusive. A NaN fails both comparisons and is refused with the
// rest.
bool readSeconds(std::istringstream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    std::size_t used = 0;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == word.size() && value > 0.0 && value <= 1.0;
}

// Both bounds are inclusive. "3.5" is refused because parsing stops after the 3. `value` may have
// been overwritten even when the result is false, so callers use it only on success.
bool readWhole(std::istringstream& in, long minimum, long maximum, long& value) {
    std::string word;
    if (!(in >> word)) return false;
    std::size_t used = 0;
    try {
        value = std::stol(word, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == word.size() && value >= minimum && value <= maximum;
}

// Words of a line that a message repeats are cut shorter than the line itself.
constexpr std::size_t WORD_SHOWN = 24;

// Only whole pixels are accepted, though the event keeps its coordinates as floats.
bool readSide(std::istringstream& in, float& value) {
    long side = 0;
    if (!readWhole(in, 1, MAX_FRAME_SIDE, side)) return false;
    value = static_cast<float>(side);
    return true;
}

// Digits only, so "-1" and "+1" are refused before the conversion, which can then fail only on a
// number too large for a long.
bool readFrame(std::istringstream& in, long& frame) {
    std::string word;
    if (!(in >> word) || word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        return false;
    try {
        frame = std::stol(word);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Called after a line's operands are read: true when only blanks are left, otherwise the first
// extra word is named in the message.
bool atLineEnd(std::istringstream& in, std::string& error) {
    std::string extra;
    if (!(in >> extra)) return true;
    error = "unexpected " + quotedForMessage(extra, WORD_SHOWN) + " at the end";
    return false;
}

// "end" is not listed, since parse refuses every further event or setting once the frame count is
// known.
bool isGivenAlready(const std::string& name, const RecordedSession& recorded) {
    return (name == "seed" && recorded.seed) || (name == "interval" && recorded.interval) ||
           (name == "size" && recorded.size) || (name == "lang" && recorded.language) ||
           (name == "debug-start" && recorded.debugStart);
}

// The lines that say what a recording was made with; false with a message when malformed.
bool parseRecorded(const std::string& name, long frame, std::istringstream& in, RecordedSession& recorded,
                   std::string& error) {
    // Handled before the frame 0 rule, because here the leading number is the count of frames
    // drawn: "600 end" stores 600.
    if (name == "end") {
        if (frame < 1) {
            error = "a recording has at least 1 frame";
            return false;
        }
        recorded.frames = frame;
        return atLineEnd(in, error);
    }
    if (frame != 0) {
        error = "\"" + name + "\" belongs to frame 0";
        return false;
    }
    // A second value would silently replace the first, so the repeat is an error.
    if (isGivenAlready(name, recorded)) {
        error = "\"" + name + "\" is given twice";
        return false;
    }
    if (name == "debug-start") {
        recorded.debugStart = true;
    } else if (name == "lang") {
        std::string code;
        if (!(in >> code) || !SessionLimits::isGameLanguage(code)) {
            error = "\"lang\" needs en, ko or zh";
            return false;
        }
        recorded.language = code;
    } else if (name == "seed") {
        long seed = 0;
        if (!readWhole(in, LONG_MIN, LONG_MAX, seed)) {
            error = "\"seed\" needs a whole number";
            return false;
        }
        recorded.seed = seed;
    } else if (name == "interval") {
        double interval = 0.0;
        if (!readSeconds(in, interval)) {
            error = "\"interval\" needs seconds above 0, at most 1";
            return false;
        }
        recorded.interval = interval;
    } else {
        // Only "size" is left here: parseLine calls this function just for the names
        // isRecordedName accepts, and the others are handled above.
        long width = 0, height = 0;
        if (!readWhole(in, 1, MAX_FRAME_SIDE, width) || !readWhole(in, 1, MAX_FRAME_SIDE, height)) {
            error = "\"size\" needs a width and a height in pixels (1 to 8192)";
            return false;
        }
        recorded.size = {static_cast<int>(width), static_cast<int>(height)};
    }
    return atLineEnd(in, error);
}

bool isRecordedName(const std::string& name) {
    return name == "seed" || name == "interval" || name == "size" || name == "lang" ||
           name == "debug-start" || name == "end";
}

// Fills only the fields the verb uses; the event's others keep their defaults. Steps and resizes
// have ranges of their own, so they do not go through readNumber.
bool readOperands(const Verb& verb, std::istringstream& in, ScriptEvent& event, std::string& error) {
    bool read = true;
    if (verb.kind == ScriptEvent::Kind::RESIZE) {
        read = readSide(in, event.x) && readSide(in, event.y);
    } else if (verb.kind == ScriptEvent::Kind::STEP) {
        read = readSeconds(in, event.seconds);
    } else {
        // Zero operands read nothing, one reads x alone and two read x, then y.
        read =
            (verb.operands < 1 || readNumber(in, event.x)) && (verb.operands < 2 || readNumber(in, event.y));
    }
    if (read) return true;
    if (verb.kind == ScriptEvent::Kind::RESIZE) {
        error = "\"resize\" needs a width and a height in pixels (1 to 8192)";
    } else if (verb.kind == ScriptEvent::Kind::STEP) {
        error = "\"step\" needs seconds above 0, at most 1";
    } else {
        error = "\"" + std::string(verb.name) + "\" needs " + std::to_string(verb.operands) + " number(s)";
    }
    return false;
}

// Parses one line that is neither blank nor a comment; the message says what is wrong with it.
bool parseLine(const std::string& line, long previousFrame, std::vector<ScriptEvent>& out,
               RecordedSession& recorded, std::string& error) {
    std::istringstream in(line);
    ScriptEvent event;
    if (!readFrame(in, event.frame)) {
        error = "it must start with a frame number";
        return false;
    }
    if (event.frame > MAX_FRAMES) {
        error = "frame " + std::to_string(event.frame) + " is beyond the last a session may have (" +
                std::to_string(MAX_FRAMES) + ")";
        return false;
    }
    // Equal frames are fine, so several events can share one. The rule covers the end line too: a
    // recording cannot end before its last event's frame.
    if (event.frame < previousFrame) {
        error =
            "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(previousFrame);
        return false;
    }
    std::string name;
    in >> name;
    // These lines add no event; they only fill in `recorded`.
    if (isRecordedName(name)) return parseRecorded(name, event.frame, in, recorded, error);
    const Verb* verb = findVerb(name);
    if (!verb) {
        error = "unknown event " + quotedForMessage(name, WORD_SHOWN) +
                " (down, move, up, tap, tilt, back, menu, pause, resume, resize or step)";
        return false;
    }
    event.kind = verb->kind;
    if (!readOperands(*verb, in, event, error) || !atLineEnd(in, error)) return false;
    // The bound is checked here because readNumber takes any finite value.
    if (event.kind == ScriptEvent::Kind::TILT && std::fabs(event.x) > 1.f) {
        error = "a tilt lies between -1 and 1";
        return false;
    }
    out.push_back(event);
    // "10 tap 5 6" becomes a DOWN on frame 10 and an UP on frame 11, both at (5, 6). The lift can
    // therefore lie beyond the next line's frame, which parse sorts out at the end.
    if (verb->tap) {
        ScriptEvent lift = event;
        lift.kind = ScriptEvent::Kind::UP;
        lift.frame = event.frame + 1;
        out.push_back(lift);
    }
    return true;
}

// True as soon as one recording line was seen. A plain script has none and so needs no end line.
bool isRecording(const RecordedSession& recorded) {
    return recorded.seed || recorded.interval || recorded.size || recorded.language || recorded.debugStart ||
           recorded.frames;
}

// `digits` counts significant digits, not decimals: 9 bring a float back unchanged when read
// again, and 17 do so for a double.
std::string number(double value, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return text;
}

}  // namespace

// Works on local lists and touches `script` only at the end, so a failed parse leaves the caller's
// object as it was.
bool Script::parse(const std::string& text, Script& script, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    std::vector<ScriptEvent> events;
    RecordedSession recorded;
    long lastFrame = 0;
    int lastNumber = 0;
    // Counts skipped lines as well, so the number in a message matches what an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // getline leaves the carriage return of a Windows line ending in place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        // Stands when the recording has already ended, as parseLine is then not called; otherwise
        // parseLine puts its own message here on failure.
        std::string reason = "nothing follows the end of a recording";
        const std::size_t first = events.size();
        if (recorded.frames || !parseLine(line, lastFrame, events, recorded, reason)) {
            error = "script line " + std::to_string(number) + ": " + reason + ": " + quotedForMessage(line);
            return false;
        }
        // Takes the first event the line added, not the last: after "10 tap 5 6" the last is the
        // lift on frame 11, and a following "10 back" would be refused. A line without events
        // moves the frame only if it is the end line.
        lastFrame = events.size() > first ? events[first].frame : recorded.frames.value_or(lastFrame);
        lastNumber = number;
    }
    if (isRecording(recorded) && !recorded.frames) {
        error = "script line " + std::to_string(lastNumber) +
                ": the recording stops here without its end line (cut short?)";
        return false;
    }
    // Puts tap lifts in their place: "10 tap" then "10 back" yields frames 10, 11, 10 and becomes
    // 10, 10, 11. The sort has to be stable, or events of one frame could lose their script order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    script.m_events = std::move(events);
    script.m_recorded = recorded;
    script.m_next = 0;
    return true;
}

// The tap row is skipped, so a DOWN is written as "down" and a tap comes out as two lines. The
// search result is used unchecked: each Kind needs a row in verbs() that is not a tap.
std::string Script::format(const ScriptEvent& event) {
    const auto found = std::find_if(verbs().begin(), verbs().end(),
                                    [&](const Verb& verb) { return verb.kind == event.kind && !verb.tap; });
    std::string line = std::to_string(event.frame) + " " + found->name;
    // Fixed notation with six decimals, which is the microsecond precision a step is held to.
    if (event.kind == ScriptEvent::Kind::STEP) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, " %.6f", event.seconds);
        return line + seconds;
    }
    if (found->operands >= 1) line += " " + number(event.x, 9);
    if (found->operands >= 2) line += " " + number(event.y, 9);
    return line;
}

// Seed and interval are written in any case, size, language and debug-start only when set. No
// newline follows the last line, as the recorder adds it.
std::string Script::formatStart(const RecordedSession& session) {
    std::string lines = "0 seed " + std::to_string(session.seed.value_or(0)) + "\n0 interval " +
                        number(session.interval.value_or(0.0), 17);
    if (session.size)
        lines +=
            "\n0 size " + std::to_string(session.size->first) + " " + std::to_string(session.size->second);
    if (session.language) lines += "\n0 lang " + *session.language;
    if (session.debugStart) lines += "\n0 debug-start";
    return lines;
}

std::string Script::formatEnd(long frames) { return std::to_string(frames) + " end"; }

bool Script::load(const std::string& path, Script& script, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    // Checked before opening, since opening a FIFO could wait for a writer. A missing file passes
    // this and the size check, and fails at the open below.
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "the script " + path + " is not a regular file";
        return false;
    }
    if (fs::exists(status) && fs::file_size(path, code) > MAX_FILE_BYTES) {
        // The shift by 20 turns bytes into MiB: 16777216 becomes 16.
        error = "the script " + path + " is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // An empty file puts only `text` in a failed state, not `in`, so it loads as a script without
    // events.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the script " + path;
        return false;
    }
    return parse(text.str(), script, error);
}

// Compares with <=, so events of a frame that was never asked for come with the next one asked
// for. The cursor moves past them, and each event is given once.
std::vector<ScriptEvent> Script::takeEventsOf(long frame) {
    std::vector<ScriptEvent> due;
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) due.push_back(m_events[m_next++]);
    return due;
}
