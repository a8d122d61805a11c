/*
 * Plays sounds through OpenAL: a path is decoded once into a buffer kept until the player is
 * destroyed, and sources refer to these shared buffers. Music reuses one source for its whole
 * life, while each effect gets a new source, filed under the id handed to the caller. Finished
 * effects are not noticed by themselves; their sources are collected when the next effect is
 * started. The context made current in create() must stay so until the destructor has deleted the
 * sources and buffers.
 */
#include "engine/platform/web/OpenALAudioPlayer.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/phone/OggDecoder.h"

namespace engine {

namespace {

ALenum formatOf(const PcmSound& sound) { return sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

ALint stateOf(ALuint source) {
    // The starting value stands if the query fails, so such a source counts as finished.
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

std::unique_ptr<OpenALAudioPlayer> OpenALAudioPlayer::create() {
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    // Either step may have failed, so the clean-up below releases just what exists, the context
    // before its device.
    if (!context || !alcMakeContextCurrent(context)) {
        log(LogPriority::ERROR, LogTag::AUDIO, "the browser offers no audio; the game plays silent");
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
        return nullptr;
    }
    ALuint music = 0;
    alGenSources(1, &music);
    return std::unique_ptr<OpenALAudioPlayer>(new OpenALAudioPlayer(device, context, music));
}

OpenALAudioPlayer::OpenALAudioPlayer(ALCdevice* device, ALCcontext* context, ALuint music)
    : m_device(device), m_context(context), m_music(music) {}

// OpenAL refuses to delete a buffer still attached to a source, so all sources go first, then the
// buffers, and the context they live in last.
OpenALAudioPlayer::~OpenALAudioPlayer() {
    stopAllEffects();
    alDeleteSources(1, &m_music);
    for (const auto& [path, buffer] : m_buffers)
        if (buffer) alDeleteBuffers(1, &*buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

std::optional<ALuint> OpenALAudioPlayer::bufferFor(const std::string& path) {
    if (const auto known = m_buffers.find(path); known != m_buffers.end()) return known->second;
    // The empty entry is made before decoding and stays if that fails, so a broken asset is
    // neither read nor logged again. The reference stays valid because map entries don't move.
    std::optional<ALuint>& buffer = m_buffers[path];
    FileData file = FileUtils::getInstance().getFileData(path);
    PcmSound sound;
    std::string error = file.error;
    if (!file.ok() || !OggDecoder::decodeAll(std::move(file.bytes), sound, error)) {
        log(LogPriority::ERROR, LogTag::AUDIO, "cannot play \"%s\": %s", path.c_str(), error.c_str());
        return buffer;
    }
    ALuint name = 0;
    alGenBuffers(1, &name);
    alBufferData(name, formatOf(sound), sound.bytes.data(), static_cast<ALsizei>(sound.bytes.size()),
                 static_cast<ALsizei>(sound.sampleRate));
    return buffer = name;
}

void OpenALAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    // A playing source does not accept another buffer, so it is stopped first. This also means the
    // old music ends even when the new path cannot be played.
    alSourceStop(m_music);
    const std::optional<ALuint> buffer = bufferFor(path);
    if (!buffer) return;
    alSourcei(m_music, AL_BUFFER, static_cast<ALint>(*buffer));
    alSourcei(m_music, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(m_music);
}

void OpenALAudioPlayer::stopBackgroundMusic() { alSourceStop(m_music); }

void OpenALAudioPlayer::pauseBackgroundMusic() {
    if (stateOf(m_music) == AL_PLAYING) alSourcePause(m_music);
}

void OpenALAudioPlayer::resumeBackgroundMusic() {
    // The check matters because playing a stopped source would start it from the beginning; only
    // paused music continues.
    if (stateOf(m_music) == AL_PAUSED) alSourcePlay(m_music);
}

bool OpenALAudioPlayer::isBackgroundMusicPlaying() const { return stateOf(m_music) == AL_PLAYING; }

void OpenALAudioPlayer::setBackgroundMusicVolume(float volume) { alSourcef(m_music, AL_GAIN, volume); }

unsigned int OpenALAudioPlayer::playEffect(const std::string& path, bool loop) {
    releaseFinishedEffects();
    const std::optional<ALuint> buffer = bufferFor(path);
    if (!buffer) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(*buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, m_effectsVolume);
    alSourcePlay(source);
    // 0 means "not started" to the caller, so the ids skip it when they wrap.
    if (++m_lastEffectId == 0) ++m_lastEffectId;
    m_effects[m_lastEffectId] = source;
    return m_lastEffectId;
}

void OpenALAudioPlayer::releaseFinishedEffects() {
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        // A looping effect never reaches the stopped state by itself, so it stays here until
        // stopEffect or stopAllEffects.
        if (stateOf(it->second) != AL_STOPPED) {
            ++it;
            continue;
        }
        alDeleteSources(1, &it->second);
        it = m_effects.erase(it);
    }
}

void OpenALAudioPlayer::stopEffect(unsigned int soundId) {
    const auto effect = m_effects.find(soundId);
    if (effect == m_effects.end()) return;
    alSourceStop(effect->second);
    alDeleteSources(1, &effect->second);
    m_effects.erase(effect);
}

void OpenALAudioPlayer::stopAllEffects() {
    for (const auto& [id, source] : m_effects) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    m_effects.clear();
}

void OpenALAudioPlayer::setEffectsVolume(float volume) {
    // Kept for effects started later, then applied to those already sounding.
    m_effectsVolume = volume;
    for (const auto& [id, source] : m_effects) alSourcef(source, AL_GAIN, volume);
}

}  // namespace engine
