/*
 * Writes a recording through one stdio stream: open creates or empties the file, start writes the
 * opening lines, record adds one line per event and end closes it. Once end has run the stream is
 * gone, so nothing may be written after it.
 */
#include "desktop/SessionRecorder.h"

#include <cerrno>
#include <cstring>

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // Line buffering passes each line on at its line end. The mode has to be set before the first
    // write to the stream.
    std::setvbuf(file, nullptr, _IOLBF, BUFSIZ);
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(file, path));
}

SessionRecorder::~SessionRecorder() {
    if (m_file) std::fclose(m_file);
}

void SessionRecorder::start(const RecordedSession& session) {
    writeLine("# korvalo session: replay with korvalo --headless --script FILE");
    writeLine(Script::formatStart(session));
}

void SessionRecorder::record(const ScriptEvent& event) { writeLine(Script::format(event)); }

bool SessionRecorder::end(long frames, std::string& error) {
    writeLine(Script::formatEnd(frames));
    // The error flag stays set after a failed write, so one test here covers all the lines before
    // it. It must be read before fclose, which ends the stream.
    const bool written = !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    // Keeps the destructor from closing the stream a second time.
    m_file = nullptr;
    if (written && closed) return true;
    error = "cannot write the recording " + m_path + ": " + std::strerror(errno);
    return false;
}

void SessionRecorder::writeLine(const std::string& line) {
    std::fputs(line.c_str(), m_file);
    std::fputc('\n', m_file);
}
