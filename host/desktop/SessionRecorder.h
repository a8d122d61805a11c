#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "desktop/Script.h"

// Writes a session as it is played, in the script format: what it was started with, every input
// stamped with its frame, and its end. Lines go out as they are made, so a session that crashes
// leaves a file that says where it was cut short.
class SessionRecorder {
  public:
    // Null with one message in `error` when the file cannot be made.
    static std::unique_ptr<SessionRecorder> open(const std::string& path, std::string& error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    void start(const RecordedSession& session);
    void record(const ScriptEvent& event);
    // False with one message in `error` when any line failed to reach the file.
    bool end(long frames, std::string& error);

  private:
    SessionRecorder(std::FILE* file, std::string path) : m_file(file), m_path(std::move(path)) {}
    void writeLine(const std::string& line);

    std::FILE* m_file;
    std::string m_path;
};
