#pragma once

#include <atomic>

// Process-wide status flags, all false at load. Every flag lives on the rendering thread except
// p_isAdLoaded, which the host may report from a thread of its own.
namespace GameStatus {
extern bool p_isDebug;
extern bool p_isLaunchFinished;
extern bool p_isGameStarted;
extern bool p_isGamePaused;
extern std::atomic<bool> p_isAdLoaded;
extern bool p_isSwitchingScene;
}  // namespace GameStatus
