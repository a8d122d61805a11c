/*
 * Takes an exclusive flock on the data directory and ties it to an object that can be moved but
 * not copied. take() creates the directory, opens it and tries for the lock with pauses; a failure
 * comes back as an object that holds no lock but says why. Closing the descriptor releases the
 * lock.
 */
#include "desktop/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

// 50 tries have 49 pauses of 20 ms between them, 980 ms in all.
constexpr int BRIEF_TRIES = 50;
constexpr auto BRIEF_PAUSE = std::chrono::milliseconds(20);

// False with errno set when the lock could not be had.
bool lockPatiently(int fd, const DirectoryLock::Patience& patience) {
    // LOCK_NB makes flock return at once, so the waiting is done by the pause between tries. An
    // interrupted call is repeated without counting as a try.
    for (int tried = 1; ::flock(fd, LOCK_EX | LOCK_NB) != 0;) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK || tried++ >= patience.tries) return false;
        patience.pause();
    }
    return true;
}

}  // namespace

DirectoryLock::Patience DirectoryLock::briefly() {
    return {BRIEF_TRIES, [] { std::this_thread::sleep_for(BRIEF_PAUSE); }};
}

DirectoryLock DirectoryLock::take(const fs::path& directory, const Patience& patience) {
    DirectoryLock lock;
    std::error_code error;
    fs::create_directories(directory, error);
    // The directory's own path, so that the open below follows no link at all.
    const fs::path real = error ? fs::path() : fs::canonical(directory, error);
    if (error) {
        lock.m_problem =
            "cannot create the data directory " + directory.string() + " (" + error.message() + ")";
        return lock;
    }
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game has ended.
    const int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        lock.m_problem = "cannot lock " + directory.string() + " (" + std::strerror(errno) + ")";
        return lock;
    }
    if (lockPatiently(fd, patience)) {
        lock.m_descriptor = fd;
        return lock;
    }
    // errno still comes from the last flock, as lockPatiently() returns without another pause;
    // close() must come after it is read.
    lock.m_inUse = errno == EWOULDBLOCK;
    lock.m_problem = lock.m_inUse
                         ? "the data directory " + directory.string() + " is in use by another running game"
                         : "cannot lock " + directory.string() + " (" + std::strerror(errno) + ")";
    ::close(fd);
    return lock;
}

DirectoryLock::~DirectoryLock() {
    if (m_descriptor >= 0) ::close(m_descriptor);
}

// The source is left with -1, so its destructor closes nothing and the lock passes on without
// being released.
DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1)),
      m_inUse(other.m_inUse),
      m_problem(std::move(other.m_problem)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this == &other) return *this;
    // A lock this object already holds is released first, or its descriptor would leak and the
    // directory stay locked.
    if (m_descriptor >= 0) ::close(m_descriptor);
    m_descriptor = std::exchange(other.m_descriptor, -1);
    m_inUse = other.m_inUse;
    m_problem = std::move(other.m_problem);
    return *this;
}
