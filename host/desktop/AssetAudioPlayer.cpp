/*
 * Turns a sound's asset name into the full path the wrapped player gets, and remembers each
 * answer, a refusal included.
 */
#include "desktop/AssetAudioPlayer.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

std::optional<std::string> AssetAudioPlayer::resolve(const std::string& path) {
    if (const auto known = m_resolved.find(path); known != m_resolved.end()) return known->second;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::optional<std::string> resolved = files.fullPathForFilename(path);
    if (resolved->empty()) {
        resolved = path;
    } else if (const engine::FileData file = files.getFileData(path); !file.ok()) {
        engine::log(engine::LogPriority::ERROR, engine::LogTag::AUDIO, "cannot play \"%s\": %s", path.c_str(),
                    file.error.c_str());
        resolved.reset();
    }
    // An empty optional is stored as well, so a damaged sound is read and logged at its first use
    // and skipped silently after that.
    return m_resolved[path] = resolved;
}
