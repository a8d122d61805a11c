/*
 * Routes each sound call either to the host's player or to an OpenSL ES effect pool. The pool is
 * used only when the device model matches and the path ends in ".wav"; music goes to the host. The
 * library is opened on first need, and a failed attempt leaves the host playing everything.
 */
#include "audio/EffectPoolAudioPlayer.h"

#include <dlfcn.h>

#include <algorithm>

#include "audio/AndroidLog.h"

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

// The prefix must stand at the very start: "GT-I9100G" selects the pool, "desktop-linux" does not.
EffectPoolAudioPlayer::EffectPoolAudioPlayer(engine::AudioPlayer& host, const std::string& deviceModel)
    : m_host(host), m_selectsPool(deviceModel.rfind(POOL_MODEL_PREFIX, 0) == 0) {}

EffectPoolAudioPlayer::~EffectPoolAudioPlayer() { closePool(); }

void EffectPoolAudioPlayer::preloadBackgroundMusic(const std::string& path) {
    m_host.preloadBackgroundMusic(path);
}

void EffectPoolAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    m_host.playBackgroundMusic(path, loop);
}

void EffectPoolAudioPlayer::stopBackgroundMusic() { m_host.stopBackgroundMusic(); }

void EffectPoolAudioPlayer::pauseBackgroundMusic() { m_host.pauseBackgroundMusic(); }

void EffectPoolAudioPlayer::resumeBackgroundMusic() { m_host.resumeBackgroundMusic(); }

bool EffectPoolAudioPlayer::isBackgroundMusicPlaying() const { return m_host.isBackgroundMusicPlaying(); }

void EffectPoolAudioPlayer::setBackgroundMusicVolume(float volume) {
    m_host.setBackgroundMusicVolume(volume);
}

void EffectPoolAudioPlayer::preloadEffect(const std::string& path) {
    if (OpenSLSoundPool* pool = poolForPath(path))
        pool->preloadEffect(path.c_str());
    else
        m_host.preloadEffect(path);
}

// Pool effects never loop: the loop flag is not passed on.
unsigned int EffectPoolAudioPlayer::playEffect(const std::string& path, bool loop) {
    OpenSLSoundPool* pool = poolForPath(path);
    if (!pool) return m_host.playEffect(path, loop);
    unsigned int id = pool->preloadEffect(path.c_str());
    // The pool's failure value becomes 0 for callers of this interface.
    if (id == OpenSLSoundPool::INVALID_EFFECT_ID) return 0;
    pool->playEffect(id);
    // This id stands for the file, not for one playback, so stopping it stops each running copy.
    return id;
}

void EffectPoolAudioPlayer::stopEffect(unsigned int soundId) {
    // The pool answers true for an effect it has loaded, even if no copy is playing, and the host
    // is then not asked.
    if (m_pool && m_pool->stopEffect(soundId)) return;
    m_host.stopEffect(soundId);
}

void EffectPoolAudioPlayer::stopAllEffects() {
    if (m_pool) m_pool->stopAllEffects();
    m_host.stopAllEffects();
}

void EffectPoolAudioPlayer::setEffectsVolume(float volume) {
    // The pool ignores a level outside 0 to 1, so 1.5 is brought down to 1 first.
    float level = std::clamp(volume, 0.f, 1.f);
    if (OpenSLSoundPool* pool = poolForUse()) pool->setEffectsVolume(level);
    m_host.setEffectsVolume(level);
}

OpenSLSoundPool* EffectPoolAudioPlayer::poolForPath(const std::string& path) {
    return endsWith(path, ".wav") ? poolForUse() : nullptr;
}

// One attempt only: a device without a working OpenSL ES plays everything through the host.
OpenSLSoundPool* EffectPoolAudioPlayer::poolForUse() {
    if (!m_selectsPool || m_poolTried) return m_pool.get();
    m_poolTried = true;
    m_openSLLibrary = dlopen(OPENSL_LIBRARY, RTLD_LAZY);
    if (!m_openSLLibrary) {
        const char* error = dlerror();
        std::string text = error ? error : OPENSL_LIBRARY;
        androidLog(ANDROID_LOG_DEBUG, OpenSLSoundPool::LOG_TAG, "%s", text.c_str());
        return nullptr;
    }
    m_pool = std::make_unique<OpenSLSoundPool>();
    // On failure the pool and library are both dropped, and m_poolTried keeps later calls from
    // trying again.
    if (!m_pool->createEngine(m_openSLLibrary)) closePool();
    return m_pool.get();
}

void EffectPoolAudioPlayer::closePool() {
    // The pool lets go of its players and engine before the library that holds their code is
    // closed.
    if (m_pool) m_pool->closeEngine();
    m_pool.reset();
    if (m_openSLLibrary) dlclose(m_openSLLibrary);
    m_openSLLibrary = nullptr;
}
