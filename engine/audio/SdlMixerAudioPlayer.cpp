/*
 * Plays music and effects through SDL_mixer. create() opens the device, falling back to a silent
 * driver, before a player exists, so the other methods can rely on an open mixer. Files are loaded
 * on first use and cached by path until the destructor frees them. Effects run on shared channels,
 * so callers get ids of their own, and m_playing maps these to the channel and chunk they were
 * started with.
 */
#include "engine/audio/SdlMixerAudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Upper limit for effects sounding at once; with all channels busy, playEffect() returns 0.
constexpr int CHANNELS = 32;

// Clamps before scaling to the mixer's range of 0 to 128: 0.5 gives 64, and 1.5 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        return true;
    }
    // If the subsystem came up but the mixer failed, this shuts it down again. A retry then
    // initialises audio anew, which is when SDL reads the driver hint.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

}  // namespace

std::unique_ptr<SdlMixerAudioPlayer> SdlMixerAudioPlayer::create() {
    if (!openDevice()) {
        log(LogPriority::WARN, LogTag::AUDIO, "no sound device (%s); playing silently", SDL_GetError());
        // Overriding, since a driver named in the environment would otherwise win again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openDevice()) {
            log(LogPriority::ERROR, LogTag::AUDIO, "audio unavailable: %s", SDL_GetError());
            return nullptr;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlMixerAudioPlayer>(new SdlMixerAudioPlayer());
}

// The order matters: playback stops before its data is freed, the data is freed while the mixer is
// still open, and the subsystem goes last because the mixer runs on it.
SdlMixerAudioPlayer::~SdlMixerAudioPlayer() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : m_music) Mix_FreeMusic(music);
    for (auto& [path, chunk] : m_effects) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlMixerAudioPlayer::getDriverName() const { return SDL_GetCurrentAudioDriver(); }

Mix_Music* SdlMixerAudioPlayer::music(const std::string& path) {
    if (auto found = m_music.find(path); found != m_music.end()) return found->second;
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        log(LogPriority::ERROR, LogTag::AUDIO, "cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    // Only successful loads are cached, so a path that failed is tried again on the next request.
    return m_music[path] = loaded;
}

Mix_Chunk* SdlMixerAudioPlayer::effect(const std::string& path) {
    if (auto found = m_effects.find(path); found != m_effects.end()) return found->second;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        log(LogPriority::ERROR, LogTag::AUDIO, "cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return m_effects[path] = loaded;
}

void SdlMixerAudioPlayer::preloadBackgroundMusic(const std::string& path) { music(path); }

void SdlMixerAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* track = music(path);
    // A track that cannot be loaded leaves the music that is playing untouched.
    if (!track) return;
    // Mix_PlayMusic counts times played, so 1 means once. Mix_PlayChannel below counts extra
    // repeats, so there 0 means once.
    if (Mix_PlayMusic(track, loop ? -1 : 1) == 0) m_currentMusic = path;
}

void SdlMixerAudioPlayer::stopBackgroundMusic() {
    Mix_HaltMusic();
    m_currentMusic.clear();
}

void SdlMixerAudioPlayer::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlMixerAudioPlayer::resumeBackgroundMusic() { Mix_ResumeMusic(); }

bool SdlMixerAudioPlayer::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer, hence the second test.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioPlayer::setBackgroundMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void SdlMixerAudioPlayer::preloadEffect(const std::string& path) { effect(path); }

unsigned int SdlMixerAudioPlayer::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
    // Volume belongs to the channel, so the current level is applied to whichever one the mixer
    // picked.
    Mix_Volume(channel, m_effectsVolume);
    // The mixer picked a free channel, so an older entry for it belongs to an effect that has
    // ended. Dropping it leaves at most one id per channel and keeps the map from growing.
    std::erase_if(m_playing, [channel](const auto& entry) { return entry.second.channel == channel; });
    const unsigned int id = m_nextId++;
    // After the largest unsigned value the counter wraps to 0, which is reserved for failure, so
    // it moves on to 1.
    if (m_nextId == 0) m_nextId = 1;
    m_playing[id] = {channel, chunk};
    return id;
}

int SdlMixerAudioPlayer::channelOf(unsigned int soundId) const {
    auto found = m_playing.find(soundId);
    if (found == m_playing.end()) return -1;
    const int channel = found->second.channel;
    // An effect may have ended by itself, so the stored channel counts only while it is active and
    // still holds the same chunk.
    return Mix_Playing(channel) && Mix_GetChunk(channel) == found->second.chunk ? channel : -1;
}

bool SdlMixerAudioPlayer::isEffectPlaying(unsigned int soundId) const { return channelOf(soundId) >= 0; }

void SdlMixerAudioPlayer::stopEffect(unsigned int soundId) {
    // Goes through channelOf() so that a stale id cannot halt a later effect on the same channel.
    const int channel = channelOf(soundId);
    if (channel >= 0) Mix_HaltChannel(channel);
    m_playing.erase(soundId);
}

void SdlMixerAudioPlayer::stopAllEffects() {
    Mix_HaltChannel(-1);
    m_playing.clear();
}

void SdlMixerAudioPlayer::setEffectsVolume(float volume) {
    // Stored for effects started later; the next call, with -1 for all channels, changes those
    // already sounding.
    m_effectsVolume = mixerVolume(volume);
    Mix_Volume(-1, m_effectsVolume);
}

}  // namespace engine
