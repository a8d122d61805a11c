/*
 * Forwards the game's sound requests to the engine's audio player, checking the saved switches
 * only where sound would start or resume. Stopping and pausing go through regardless, so sound
 * begun before a switch was turned off can still be ended. The looping death warning is tracked by
 * an id and a flag shared by its start, its stop and stopAll.
 */
#include "audio/AudioUtil.h"

#include "data/GameSave.h"
#include "engine/audio/AudioPlayer.h"
#include "resources/ResourceName.h"

namespace {

engine::AudioPlayer& player() { return engine::AudioPlayer::getInstance(); }

bool soundOn() { return GameSave::getInstance()->isSoundEnabled(); }

bool musicOn() { return GameSave::getInstance()->isMusicEnabled(); }

}  // namespace

// Meaningful only while m_isDeathSoundPlaying is true; stopping leaves the old id in place.
unsigned int AudioUtil::m_deathSoundId = 0;
bool AudioUtil::m_isDeathSoundPlaying = false;

void AudioUtil::preload() {
    using namespace ResourceName::Audio;
    player().preloadBackgroundMusic(BACKGROUND);
    for (const char* effect :
         {BUTTON_CLICK, ROCKET_LAUNCH, HERO_ATTACK, HERO_HURT, MONSTER_HIT_UNDEAD, MONSTER_HIT_DEAD,
          MONSTER_DEFEND, MONSTER_BULLET, MONSTER_LASER, MONSTER_FIREBALL, PROP_COIN, PROP_LIFE, PROP_BOMB,
          QUEST_FINISHED, DEATH_COMING, GAME_OVER, RESULT_COIN})
        player().preloadEffect(effect);
}

void AudioUtil::playMusic(const char* file) {
    if (!musicOn()) return;
    // Set before each start, so the track begins at this level whatever was set before.
    player().setBackgroundMusicVolume(MUSIC_VOLUME);
    player().playBackgroundMusic(file, true);
}

void AudioUtil::playSound(const char* file) {
    if (!soundOn()) return;
    player().setEffectsVolume(EFFECTS_VOLUME);
    player().playEffect(file, false);
}

// A second warning while one runs would loop on with no identifier left to stop it.
void AudioUtil::playDeathSound() {
    if (!soundOn() || m_isDeathSoundPlaying) return;
    player().setEffectsVolume(EFFECTS_VOLUME);
    m_deathSoundId = player().playEffect(ResourceName::Audio::DEATH_COMING, true);
    m_isDeathSoundPlaying = true;
}

void AudioUtil::stopDeathSound() {
    if (!m_isDeathSoundPlaying) return;
    player().stopEffect(m_deathSoundId);
    m_isDeathSoundPlaying = false;
}

void AudioUtil::pauseBgm() { player().pauseBackgroundMusic(); }

void AudioUtil::resumeBgm() {
    // Music that was paused and then switched off in the settings stays silent.
    if (musicOn()) player().resumeBackgroundMusic();
}

void AudioUtil::stopBgm() { player().stopBackgroundMusic(); }

// The death warning is one of the effects stopped here, so it no longer counts as running.
void AudioUtil::stopAll() {
    player().stopBackgroundMusic();
    player().stopAllEffects();
    m_isDeathSoundPlaying = false;
}
