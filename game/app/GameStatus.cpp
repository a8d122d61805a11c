#include "app/GameStatus.h"

namespace GameStatus {
// Build-time switch: true starts straight in the run scene.
bool p_isDebug = false;
bool p_isLaunchFinished = false;
bool p_isGameStarted = false;
bool p_isGamePaused = false;
std::atomic<bool> p_isAdLoaded{false};
bool p_isSwitchingScene = false;
}  // namespace GameStatus
