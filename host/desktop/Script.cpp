#include "desktop/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace {

struct Verb {
    ScriptEvent::Kind kind;
    int operands;
    bool tap;
};

const std::map<std::string, Verb>& verbs() {
    static const std::map<std::string, Verb> table = {
        {"down", {ScriptEvent::Kind::DOWN, 2, false}}, {"move", {ScriptEvent::Kind::MOVE, 2, false}},
        {"up", {ScriptEvent::Kind::UP, 2, false}},     {"tap", {ScriptEvent::Kind::DOWN, 2, true}},
        {"tilt", {ScriptEvent::Kind::TILT, 1, false}}, {"back", {ScriptEvent::Kind::BACK, 0, false}},
    };
    return table;
}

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

// Parses one line that is neither blank nor a comment; the message says what is wrong with it.
bool parseLine(const std::string& line, long previousFrame, std::vector<ScriptEvent>& out,
               std::string& error) {
    std::istringstream in(line);
    ScriptEvent event;
    if (!readFrame(in, event.frame)) {
        error = "it must start with a frame number";
        return false;
    }
    if (event.frame < previousFrame) {
        error =
            "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(previousFrame);
        return false;
    }
    std::string name;
    in >> name;
    auto verb = verbs().find(name);
    if (verb == verbs().end()) {
        error = "unknown event \"" + name + "\" (down, move, up, tap, tilt or back)";
        return false;
    }
    event.kind = verb->second.kind;
    if ((verb->second.operands >= 1 && !readNumber(in, event.x)) ||
        (verb->second.operands >= 2 && !readNumber(in, event.y))) {
        error = "\"" + name + "\" needs " + std::to_string(verb->second.operands) + " number(s)";
        return false;
    }
    std::string extra;
    if (in >> extra) {
        error = "unexpected \"" + extra + "\" at the end";
        return false;
    }
    if (verb->second.tap && event.frame == std::numeric_limits<long>::max()) {
        error = "a tap lifts on the next frame, and there is none after " + std::to_string(event.frame);
        return false;
    }
    if (event.kind == ScriptEvent::Kind::TILT && std::fabs(event.x) > 1.f) {
        error = "a tilt lies between -1 and 1";
        return false;
    }
    out.push_back(event);
    if (verb->second.tap) {
        ScriptEvent lift = event;
        lift.kind = ScriptEvent::Kind::UP;
        lift.frame = event.frame + 1;
        out.push_back(lift);
    }
    return true;
}

}  // namespace

bool Script::parse(const std::string& text, Script& script, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    std::vector<ScriptEvent> events;
    long lastFrame = 0;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string reason;
        const std::size_t first = events.size();
        if (!parseLine(line, lastFrame, events, reason)) {
            error = "script line " + std::to_string(number) + ": " + reason + ": \"" + line + "\"";
            return false;
        }
        lastFrame = events[first].frame;
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
    script.m_events = std::move(events);
    script.m_next = 0;
    return true;
}

bool Script::load(const std::string& path, Script& script, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code code;
    const fs::file_status status = fs::status(path, code);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = "the script " + path + " is not a regular file";
        return false;
    }
    if (fs::exists(status) && fs::file_size(path, code) > MAX_FILE_BYTES) {
        error = "the script " + path + " is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        error = "cannot read the script " + path;
        return false;
    }
    return parse(text.str(), script, error);
}

std::vector<ScriptEvent> Script::takeEventsOf(long frame) {
    std::vector<ScriptEvent> due;
    while (m_next < m_events.size() && m_events[m_next].frame <= frame) due.push_back(m_events[m_next++]);
    return due;
}
