/*
 * Writes a session to a script file line by line, with Script giving the text of each line. open
 * makes the recorder, start writes the opening lines, record adds one line an event, and end
 * writes the last line and closes the file, after which nothing more may be written.
 */
#include "desktop/SessionRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/AtomicFile.h"

namespace {

// Opens a regular file for writing from its start, without waiting: a FIFO with no reader would hold
// the open until one came, and a symbolic link is not followed.
int openRegularFile(const std::string& path) {
    // There is no O_TRUNC: the file is emptied only once fstat has shown it to be regular.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat status {};
    // Setting the flags to 0 takes O_NONBLOCK off again, so later writes behave normally.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::ftruncate(fd, 0) == 0 &&
        ::fcntl(fd, F_SETFL, 0) == 0)
        return fd;
    // errno is kept because close may change it. A file of another kind set no error, so it gets
    // EINVAL.
    const int reason = S_ISREG(status.st_mode) ? errno : EINVAL;
    ::close(fd);
    errno = reason;
    return -1;
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, std::string& error) {
    const int fd = openRegularFile(path);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (!file) {
        // Copied first, as the next call may change errno.
        const std::string reason = std::strerror(errno);
        const std::string kind = nonRegularKind(path);
        error = "cannot write the recording " + path + ": " + (kind.empty() ? reason : "it is " + kind);
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    // Line buffering hands each line to the system at its newline.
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

// The stream's error flag stays set, so one check here covers all earlier writes. Clearing m_file
// keeps the destructor from closing the file twice.
bool SessionRecorder::end(long frames, std::string& error) {
    writeLine(Script::formatEnd(frames));
    const bool written = !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (written && closed) return true;
    error = "cannot write the recording " + m_path + ": " + std::strerror(errno);
    return false;
}

void SessionRecorder::writeLine(const std::string& line) {
    std::fputs(line.c_str(), m_file);
    std::fputc('\n', m_file);
}
