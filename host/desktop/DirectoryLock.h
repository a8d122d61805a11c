#pragma once

#include <filesystem>
#include <functional>
#include <string>

// One game at a time owns a data directory, by an exclusive lock on the directory itself: it cannot
// be deleted while it holds the game's files, and every path that leads to it meets the same lock.
// Nothing is created for it, and no symbolic link is followed to it.
class DirectoryLock {
  public:
    // How long to wait for a holder that is letting go: a game killed a moment ago keeps its lock
    // until the system has closed its files.
    struct Patience {
        int tries;
        // Called between two tries.
        std::function<void()> pause;
    };
    // Up to about a second.
    static Patience briefly();

    // Creates the directory when it is missing, then locks it.
    static DirectoryLock take(const std::filesystem::path& directory, const Patience& patience = briefly());

    DirectoryLock() = default;
    ~DirectoryLock();
    DirectoryLock(DirectoryLock&& other) noexcept;
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool isHeld() const { return m_descriptor >= 0; }
    // True when another running game held the lock through every try.
    bool isInUse() const { return m_inUse; }
    // Why the lock is not held, in words for the player; empty when it is.
    const std::string& problem() const { return m_problem; }

  private:
    int m_descriptor = -1;
    bool m_inUse = false;
    std::string m_problem;
};
