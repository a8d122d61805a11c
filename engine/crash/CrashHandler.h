#pragma once

#include <string>

namespace engine {

// The process's crash reporter. When the process receives SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT
// or SIGTRAP it writes a minidump "<pid>-<time>-<counter>.dmp" (hexadecimal) into the directory
// given at installation, then hands the signal to whatever handled it before (by default, the
// process dies of it). Dumps are only written; nothing here reads or sends them.
//
// Coexistence: handlers installed before this one (a sanitizer's, a JVM's through its
// signal-chaining library) get the signal after the dump is written. The alternate signal stack,
// needed to report a stack overflow, is given to the installing thread only.
class CrashHandler {
  public:
    // The first call installs the handler; later calls ignore `directory` and return the handler
    // already installed. Throws std::invalid_argument when `directory` is not an existing
    // directory and std::system_error when the handler's memory cannot be reserved.
    static CrashHandler& install(const std::string& directory);
    // The installed handler, or null before the first successful install.
    static CrashHandler* installed();

    const std::string& directory() const { return m_directory; }

    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

  private:
    explicit CrashHandler(const std::string& directory);
    ~CrashHandler() = default;

    std::string m_directory;
};

}  // namespace engine
