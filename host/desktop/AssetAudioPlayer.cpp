/*
 * Looks a sound name up through FileUtils, where empty means not found.
 */
#include "desktop/AssetAudioPlayer.h"

#include "engine/io/FileUtils.h"

std::string AssetAudioPlayer::resolve(const std::string& path) {
    const std::string full = engine::FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}
