#pragma once

// The only way the game makes sound: the engine's audio player behind the saved sound and music
// switches, which are read at every call, plus the looping death warning.
class AudioUtil {
  public:
    static constexpr float MUSIC_VOLUME = 0.8f;
    static constexpr float EFFECTS_VOLUME = 1.f;

    static void preload();
    static void playMusic(const char* file);
    static void playSound(const char* file);
    static void playDeathSound();
    static void stopDeathSound();
    static void pauseBgm();
    static void resumeBgm();
    static void stopBgm();
    static void stopAll();

    static unsigned int m_deathSoundId;
    static bool m_isDeathSoundPlaying;
};
