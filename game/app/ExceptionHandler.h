#pragma once

#include <cstddef>
#include <string>

// Minidumps kept in the writable directory: the newest, one of them the next crash's.
inline constexpr std::size_t KEPT_MINIDUMPS = 5;

// Installs the crash reporter once per process; its minidumps go to the writable directory, where
// only the newest KEPT_MINIDUMPS - 1 of the earlier ones are kept.
void initExceptionHandler();
// Removes all but the `keep` newest minidumps ("*.dmp") of `directory`; other files stay.
void removeOldMinidumps(const std::string& directory, std::size_t keep);
