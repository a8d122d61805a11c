#pragma once

#include <string>

namespace engine {

// Music and sound effects. One backend is installed for the process (see setInstance); the game
// only talks to this interface.
class AudioPlayer {
  public:
    virtual ~AudioPlayer() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for stopEffect; 0 when the effect could not be started.
    virtual unsigned int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned int soundId) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // The installed backend; a silent recording backend until a host installs a real one.
    static AudioPlayer& getInstance();
    // Installs a backend the caller keeps alive; null restores the default.
    static void setInstance(AudioPlayer* player);
};

}  // namespace engine
