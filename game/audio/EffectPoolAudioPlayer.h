#pragma once

#include <memory>
#include <string>

#include "audio/OpenSLSoundPool.h"
#include "engine/audio/AudioPlayer.h"

// The device's model string as the host reports it. Each host defines it; the desktop reports its own
// (for instance "desktop-linux").
std::string getDeviceModel();

// The audio player the game talks to: everything goes to the host's player, except that on the devices
// that need it ".wav" effects play from the OpenSL ES effect pool. The pool is made the first time it
// is needed and closed when this player goes.
class EffectPoolAudioPlayer : public engine::AudioPlayer {
  public:
    static constexpr const char* POOL_MODEL_PREFIX = "GT-I9100";
    static constexpr const char* OPENSL_LIBRARY = "libOpenSLES.so";

    EffectPoolAudioPlayer(engine::AudioPlayer& host, const std::string& deviceModel);
    ~EffectPoolAudioPlayer() override;

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned int playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned int soundId) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;

    // Whether the device model selects the pool (the pool may still be unavailable).
    bool selectsPool() const { return m_selectsPool; }
    // The pool once it has been made; none before, on other devices, or when OpenSL ES is missing.
    OpenSLSoundPool* pool() const { return m_pool.get(); }

  private:
    OpenSLSoundPool* poolForUse();
    OpenSLSoundPool* poolForPath(const std::string& path);
    void closePool();

    engine::AudioPlayer& m_host;
    bool m_selectsPool;
    bool m_poolTried = false;
    void* m_openSLLibrary = nullptr;
    std::unique_ptr<OpenSLSoundPool> m_pool;
};
