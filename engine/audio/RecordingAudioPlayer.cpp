/*
 * Holds the process-wide choice of audio backend and implements the one that makes no sound. Each
 * operation of the recording player first updates a small state, such as the current track or the
 * running effects, and then appends an entry to the call log. Queries read that state and log and
 * are not recorded themselves.
 */
#include "engine/audio/RecordingAudioPlayer.h"

namespace engine {

namespace {
RecordingAudioPlayer g_silentPlayer;
AudioPlayer* g_installed = nullptr;
}  // namespace

// Looked up on each call, so a reference kept from before setInstance() still points to the
// earlier backend.
AudioPlayer& AudioPlayer::getInstance() { return g_installed ? *g_installed : g_silentPlayer; }

void AudioPlayer::setInstance(AudioPlayer* player) { g_installed = player; }

void RecordingAudioPlayer::preloadBackgroundMusic(const std::string& path) {
    record({"preloadBackgroundMusic", path});
}

void RecordingAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    m_currentMusic = path;
    m_musicPlaying = true;
    // The values are matched to the fields of Call by position; the 0 fills soundId, which music
    // does not use.
    record({"playBackgroundMusic", path, 0, loop});
}

void RecordingAudioPlayer::stopBackgroundMusic() {
    m_musicPlaying = false;
    record({"stopBackgroundMusic"});
}

void RecordingAudioPlayer::pauseBackgroundMusic() {
    m_musicPlaying = false;
    record({"pauseBackgroundMusic"});
}

void RecordingAudioPlayer::resumeBackgroundMusic() {
    // Resuming has an effect on the state only if a track was set before; otherwise the player
    // still reports that no music is playing.
    m_musicPlaying = !m_currentMusic.empty();
    record({"resumeBackgroundMusic"});
}

void RecordingAudioPlayer::setBackgroundMusicVolume(float volume) {
    record({"setBackgroundMusicVolume", {}, 0, false, volume});
}

void RecordingAudioPlayer::preloadEffect(const std::string& path) { record({"preloadEffect", path}); }

unsigned int RecordingAudioPlayer::playEffect(const std::string& path, bool loop) {
    // No file is opened here, so a missing path gets an id like any other.
    unsigned int id = m_nextId++;
    m_playingEffects[id] = path;
    record({"playEffect", path, id, loop});
    return id;
}

void RecordingAudioPlayer::stopEffect(unsigned int soundId) {
    // An unknown id erases nothing, but the call is still recorded.
    m_playingEffects.erase(soundId);
    record({"stopEffect", {}, soundId});
}

void RecordingAudioPlayer::stopAllEffects() {
    m_playingEffects.clear();
    record({"stopAllEffects"});
}

void RecordingAudioPlayer::setEffectsVolume(float volume) {
    record({"setEffectsVolume", {}, 0, false, volume});
}

std::size_t RecordingAudioPlayer::count(const std::string& operation, const std::string& path) const {
    std::size_t n = 0;
    for (const Call& c : m_calls)
        if (c.operation == operation && (path.empty() || c.path == path)) ++n;
    return n;
}

// Leaves m_nextId alone, so ids handed out before a clear are not repeated right after it.
void RecordingAudioPlayer::clear() {
    m_calls.clear();
    m_playingEffects.clear();
    m_currentMusic.clear();
    m_musicPlaying = false;
}

}  // namespace engine
