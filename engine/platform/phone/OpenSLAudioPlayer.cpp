/*
 * Plays one streamed music track and a limited number of overlapping effects through OpenSL ES
 * buffer queues on a shared output mix. Files are checked on first use and then kept by path:
 * music as compressed bytes, decoded piece by piece during play, and effects as complete PCM. The
 * caller's thread creates and destroys players, while platform callbacks refill the music or mark
 * an effect finished; a mutex, atomics and the order of destruction keep the two apart. Callbacks
 * hold a raw pointer to their stream or voice, which must therefore outlive its player.
 */
#include "engine/platform/phone/OpenSLAudioPlayer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/phone/OpenSLEngine.h"
#include "engine/platform/phone/PhoneAssets.h"

namespace engine {

namespace {

// The lowest value a 16-bit SLmillibel can hold, used here as silence.
constexpr SLmillibel MILLIBEL_MIN = -32768;

// Converts a linear gain to hundredths of a decibel: 1 gives 0, 0.5 gives -602 and 0.1 gives about
// -2000. Gains above 1 count as 1.
SLmillibel toMillibel(float volume) {
    // The negated test also catches NaN, which would otherwise pass through the clamp into an
    // undefined integer conversion.
    if (!(volume > 0.f)) return MILLIBEL_MIN;
    const double level = 2000.0 * std::log10(std::min(volume, 1.f));
    // Clamped while still a double, because a gain of 1e-20 comes to -40000, which does not fit in
    // 16 bits.
    return static_cast<SLmillibel>(std::clamp(level, static_cast<double>(MILLIBEL_MIN), 0.0));
}

// One buffer-queue player on the shared output mix; destroying it waits for a callback in progress.
struct BufferPlayer {
    // The three interfaces below belong to this object and end with it, so it alone is destroyed.
    SLObjectItf object = nullptr;
    SLPlayItf play = nullptr;
    SLBufferQueueItf queue = nullptr;
    SLVolumeItf volume = nullptr;

    ~BufferPlayer() {
        if (object) (*object)->Destroy(object);
    }
    bool setState(SLuint32 state) { return (*play)->SetPlayState(play, state) == SL_RESULT_SUCCESS; }
    void setVolume(float level) { (*volume)->SetVolumeLevel(volume, toMillibel(level)); }
    // The queue keeps the pointer, not a copy: the data must stay in place and unchanged until it
    // has played or the player is destroyed.
    bool enqueue(const void* data, std::size_t size) {
        return (*queue)->Enqueue(queue, data, static_cast<SLuint32>(size)) == SL_RESULT_SUCCESS;
    }
};

}  // namespace

struct OpenSLAudioPlayer::Engine {
    // Holds the engine alive; the engine interface and output mix below are borrowed from it and
    // are not destroyed here.
    std::shared_ptr<OpenSLEngine> shared;
    SLEngineItf engine = nullptr;
    SLObjectItf mix = nullptr;
    SLInterfaceID playId = nullptr;
    SLInterfaceID queueId = nullptr;
    SLInterfaceID volumeId = nullptr;

    // Why the engine could not start; empty once it has.
    std::string start() {
        std::string problem;
        shared = OpenSLEngine::acquire(problem);
        if (!shared) return problem;
        engine = shared->engine();
        mix = shared->outputMix();
        playId = shared->interfaceId("SL_IID_PLAY");
        queueId = shared->interfaceId("SL_IID_ANDROIDSIMPLEBUFFERQUEUE");
        volumeId = shared->interfaceId("SL_IID_VOLUME");
        if (!playId || !queueId || !volumeId) return "OpenSL ES entry points missing";
        return {};
    }

    // A stopped player for PCM of that shape, its callback registered; none if the platform refuses.
    std::unique_ptr<BufferPlayer> createPlayer(int channels, long sampleRate, SLuint32 bufferCount,
                                               slBufferQueueCallback callback, void* context) {
        SLDataLocator_AndroidSimpleBufferQueue queueLocator{SL_DATALOCATOR_ANDROIDSIMPLEBUFFERQUEUE,
                                                            bufferCount};
        // OpenSL ES takes the rate in millihertz, so 44100 Hz is passed as 44100000. The speaker
        // mask names one speaker for mono and two otherwise.
        SLDataFormat_PCM format{
            SL_DATAFORMAT_PCM,
            static_cast<SLuint32>(channels),
            static_cast<SLuint32>(sampleRate) * 1000,
            SL_PCMSAMPLEFORMAT_FIXED_16,
            SL_PCMSAMPLEFORMAT_FIXED_16,
            channels == 1 ? SL_SPEAKER_FRONT_CENTER : SL_SPEAKER_FRONT_LEFT | SL_SPEAKER_FRONT_RIGHT,
            SL_BYTEORDER_LITTLEENDIAN};
        SLDataSource source{&queueLocator, &format};
        SLDataLocator_OutputMix mixLocator{SL_DATALOCATOR_OUTPUTMIX, mix};
        SLDataSink sink{&mixLocator, nullptr};
        const SLInterfaceID ids[] = {queueId, playId, volumeId};
        const SLboolean required[] = {SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE};
        auto player = std::make_unique<BufferPlayer>();
        if ((*engine)->CreateAudioPlayer(engine, &player->object, &source, &sink, 3, ids, required) !=
            SL_RESULT_SUCCESS) {
            // Keeps the destructor from calling Destroy after a failed creation.
            player->object = nullptr;
            return nullptr;
        }
        // Interfaces can be fetched only once the object is realized, and the chain stops at the
        // first failure. If it fails, the local player destroys the object on return.
        SLObjectItf object = player->object;
        const bool ready =
            (*object)->Realize(object, SL_BOOLEAN_FALSE) == SL_RESULT_SUCCESS &&
            (*object)->GetInterface(object, playId, &player->play) == SL_RESULT_SUCCESS &&
            (*object)->GetInterface(object, queueId, &player->queue) == SL_RESULT_SUCCESS &&
            (*object)->GetInterface(object, volumeId, &player->volume) == SL_RESULT_SUCCESS &&
            (*player->queue)->RegisterCallback(player->queue, callback, context) == SL_RESULT_SUCCESS;
        return ready ? std::move(player) : nullptr;
    }
};

// A track decoded as it plays into two buffers that take turns: the platform plays one while the
// callback refills the other.
class OpenSLAudioPlayer::MusicStream {
  public:
    MusicStream(std::string path, std::unique_ptr<OggDecoder> decoder, bool loop)
        : m_path(std::move(path)), m_decoder(std::move(decoder)), m_loop(loop) {}

    // Stops the callback before the player goes, so it never refills for a player that is gone.
    ~MusicStream() {
        {
            std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        // The lock is already released here: destruction waits for a running callback, and that
        // callback may be waiting for the lock. The reset must be explicit, since the buffers and
        // the mutex are declared after the player and would otherwise be destroyed before it.
        m_player.reset();
    }

    bool start(Engine& engine, float volume) {
        m_player = engine.createPlayer(m_decoder->channels(), m_decoder->sampleRate(), BUFFER_COUNT,
                                       onBufferDone, this);
        if (!m_player) return false;
        m_player->setVolume(volume);
        // Holds back a callback's refill until both buffers have been offered in order and
        // playback has been requested.
        std::lock_guard lock(m_mutex);
        for (std::size_t i = 0; i < BUFFER_COUNT; ++i) queueNext();
        return m_player->setState(SL_PLAYSTATE_PLAYING);
    }

    void pause() {
        m_paused = true;
        m_player->setState(SL_PLAYSTATE_PAUSED);
    }
    void resume() {
        m_paused = false;
        m_player->setState(SL_PLAYSTATE_PLAYING);
    }
    // A track that has run out stays not playing even after resume, as nothing clears m_ended.
    bool isPlaying() const { return !m_paused && !m_ended.load(); }
    void setVolume(float volume) { m_player->setVolume(volume); }
    const std::string& path() const { return m_path; }

  private:
    static constexpr std::size_t BUFFER_COUNT = 2;

    static void onBufferDone(SLBufferQueueItf, void* context) {
        auto* stream = static_cast<MusicStream*>(context);
        std::lock_guard lock(stream->m_mutex);
        // The track ends when the queue runs dry, not when decoding does. With two buffers queued
        // and nothing left to decode, the first callback leaves the count at 1 and the second
        // brings it to 0.
        --stream->m_queued;
        if (!stream->m_stopped) stream->queueNext();
        if (stream->m_queued == 0) stream->m_ended = true;
    }

    // Called with the lock held.
    void queueNext() {
        // Buffers are played in the order they were queued, so m_next is the one that has just
        // finished. The size is the same each time, so later resizes do not move the storage.
        std::vector<char>& buffer = m_buffers[m_next];
        buffer.resize(MUSIC_BUFFER_BYTES);
        const std::size_t size = fill(buffer.data(), buffer.size());
        // Nothing decoded or a refused buffer leaves the count and the turn as they were.
        if (size == 0 || !m_player->enqueue(buffer.data(), size)) return;
        ++m_queued;
        m_next = (m_next + 1) % BUFFER_COUNT;
    }

    // At the end of a looping track the same buffer goes on from the start.
    std::size_t fill(char* out, std::size_t size) {
        std::size_t done = 0;
        // Guards against endless rewinding: if a read straight after a rewind also gives 0, the
        // stream has no samples and the track finishes. With 1000 bytes wanted and 300 left in a
        // loop, the reads give 300, then 0, then after the rewind up to 700 more.
        bool rewound = false;
        while (done < size && !m_finished) {
            const long n = m_decoder->read(out + done, static_cast<long>(size - done));
            if (n < 0) {
                log(LogPriority::ERROR, LogTag::AUDIO, "music \"%s\" is damaged; it stops here",
                    m_path.c_str());
                // Whatever was decoded before the damage is still returned and played.
                m_finished = true;
            } else if (n > 0) {
                done += static_cast<std::size_t>(n);
                rewound = false;
            } else if (m_loop && !rewound && m_decoder->rewind()) {
                rewound = true;
            } else {
                m_finished = true;
            }
        }
        return done;
    }

    std::string m_path;
    std::unique_ptr<OggDecoder> m_decoder;
    bool m_loop;
    std::unique_ptr<BufferPlayer> m_player;
    // Guards the decoder, the buffers and the counters between the caller's thread and the
    // callback once playback is set up.
    std::mutex m_mutex;
    std::array<std::vector<char>, BUFFER_COUNT> m_buffers;
    std::size_t m_next = 0;
    std::size_t m_queued = 0;
    bool m_stopped = false;
    // Set when decoding is over, though queued buffers may still be sounding; m_ended follows once
    // they have played.
    bool m_finished = false;
    // Used by the caller's thread alone, so it needs no lock.
    bool m_paused = false;
    std::atomic<bool> m_ended{false};
};

// One play of an effect; a looping one enqueues its sound again each time it ends.
struct OpenSLAudioPlayer::EffectVoice {
    unsigned int id = 0;
    // Points into the effect cache, whose bytes are also what the queue plays from, so the entry
    // must outlive the voice.
    const PcmSound* sound = nullptr;
    bool loop = false;
    std::atomic<bool> finished{false};
    // Declared last so that it is destroyed first: the fields a running callback reads are still
    // there while destruction waits for it.
    std::unique_ptr<BufferPlayer> player;

    // The queue comes from the platform: the player member is already going while it is destroyed.
    static void onBufferDone(SLBufferQueueItf queue, void* context) {
        auto* voice = static_cast<EffectVoice*>(context);
        const std::vector<char>& bytes = voice->sound->bytes;
        // The voice is only marked here and removed later on the caller's thread, because
        // destroying a player inside its own callback would wait for itself.
        if (!voice->loop ||
            (*queue)->Enqueue(queue, bytes.data(), static_cast<SLuint32>(bytes.size())) != SL_RESULT_SUCCESS)
            voice->finished = true;
    }
};

std::unique_ptr<OpenSLAudioPlayer> OpenSLAudioPlayer::create() {
    auto engine = std::make_unique<Engine>();
    const std::string error = engine->start();
    if (!error.empty()) {
        log(LogPriority::ERROR, LogTag::AUDIO, "no sound: %s", error.c_str());
        return nullptr;
    }
    return std::unique_ptr<OpenSLAudioPlayer>(new OpenSLAudioPlayer(std::move(engine)));
}

OpenSLAudioPlayer::OpenSLAudioPlayer(std::unique_ptr<Engine> engine) : m_engine(std::move(engine)) {}

// Players go before the output mix and the engine they were made from.
OpenSLAudioPlayer::~OpenSLAudioPlayer() {
    m_music.reset();
    m_voices.clear();
}

void OpenSLAudioPlayer::reportBrokenSound(const std::string& path, const std::string& reason) {
    // The set limits the log to one line per path and also lets musicBytes and effect refuse a bad
    // file without reading it again. Music and effects share it.
    if (m_brokenSounds.insert(path).second)
        log(LogPriority::ERROR, LogTag::AUDIO, "cannot play \"%s\": %s", path.c_str(), reason.c_str());
}

const std::vector<unsigned char>* OpenSLAudioPlayer::musicBytes(const std::string& path) {
    if (auto found = m_musicFiles.find(path); found != m_musicFiles.end()) return &found->second;
    if (m_brokenSounds.count(path)) return nullptr;
    FileData file = FileUtils::getInstance().checkedAgainstManifest(path, readPhoneAsset(path));
    std::string error = file.error;
    // A trial open, so that an unplayable file is found at preload time. The decoder gets a copy,
    // leaving the bytes here to be stored.
    if (file.ok() && !OggDecoder::open(file.bytes, error)) file.error = error;
    if (!file.ok()) {
        reportBrokenSound(path, error);
        return nullptr;
    }
    return &m_musicFiles.emplace(path, std::move(file.bytes)).first->second;
}

void OpenSLAudioPlayer::preloadBackgroundMusic(const std::string& path) { musicBytes(path); }

void OpenSLAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    // The old track stops first, so a new one that cannot be played leaves silence.
    m_music.reset();
    const std::vector<unsigned char>* bytes = musicBytes(path);
    if (!bytes) return;
    std::string error;
    // The open result goes unchecked because musicBytes has already opened these same bytes. The
    // stream's decoder owns its copy, and the cached bytes serve the next play.
    auto stream = std::make_unique<MusicStream>(path, OggDecoder::open(*bytes, error), loop);
    if (!stream->start(*m_engine, m_musicVolume)) {
        reportBrokenSound(path, "the platform refuses its format");
        return;
    }
    // Moving the pointer leaves the stream at the same address, which the callback already holds.
    m_music = std::move(stream);
}

void OpenSLAudioPlayer::stopBackgroundMusic() { m_music.reset(); }

void OpenSLAudioPlayer::pauseBackgroundMusic() {
    if (m_music) m_music->pause();
}

void OpenSLAudioPlayer::resumeBackgroundMusic() {
    if (m_music) m_music->resume();
}

bool OpenSLAudioPlayer::isBackgroundMusicPlaying() const { return m_music && m_music->isPlaying(); }

void OpenSLAudioPlayer::setBackgroundMusicVolume(float volume) {
    // Remembered even with no track playing, so the next one starts at this volume.
    m_musicVolume = std::clamp(volume, 0.f, 1.f);
    if (m_music) m_music->setVolume(m_musicVolume);
}

const PcmSound* OpenSLAudioPlayer::effect(const std::string& path) {
    if (auto found = m_effects.find(path); found != m_effects.end()) return &found->second;
    if (m_brokenSounds.count(path)) return nullptr;
    FileData file = FileUtils::getInstance().checkedAgainstManifest(path, readPhoneAsset(path));
    PcmSound sound;
    std::string error = file.error;
    // Decoded in full up front, so that plays of the same effect share one block of PCM.
    if (!file.ok() || !OggDecoder::decodeAll(std::move(file.bytes), sound, error)) {
        reportBrokenSound(path, error);
        return nullptr;
    }
    return &m_effects.emplace(path, std::move(sound)).first->second;
}

void OpenSLAudioPlayer::preloadEffect(const std::string& path) { effect(path); }

void OpenSLAudioPlayer::forgetFinishedEffects() {
    std::erase_if(m_voices, [](const std::unique_ptr<EffectVoice>& voice) { return voice->finished.load(); });
}

unsigned int OpenSLAudioPlayer::playEffect(const std::string& path, bool loop) {
    const PcmSound* sound = effect(path);
    if (!sound) return 0;
    // Finished voices go first so that they do not count toward the limit; if it is still reached,
    // the voice started longest ago is cut off.
    forgetFinishedEffects();
    if (m_voices.size() >= MAX_EFFECTS) m_voices.pop_front();
    auto voice = std::make_unique<EffectVoice>();
    voice->sound = sound;
    voice->loop = loop;
    // One queue slot is enough, since a loop enqueues its sound again only after the previous pass
    // has ended.
    voice->player =
        m_engine->createPlayer(sound->channels, sound->sampleRate, 1, EffectVoice::onBufferDone, voice.get());
    if (!voice->player) {
        reportBrokenSound(path, "the platform refuses its format");
        return 0;
    }
    voice->player->setVolume(m_effectsVolume);
    if (!voice->player->enqueue(sound->bytes.data(), sound->bytes.size()) ||
        !voice->player->setState(SL_PLAYSTATE_PLAYING))
        return 0;
    voice->id = m_nextEffectId++;
    // Zero is the return value for failure, so when the counter wraps past its maximum it skips to
    // 1.
    if (m_nextEffectId == 0) m_nextEffectId = 1;
    m_voices.push_back(std::move(voice));
    return m_voices.back()->id;
}

void OpenSLAudioPlayer::stopEffect(unsigned int soundId) {
    // An effect that has already been removed matches nothing, so stopping it late does no harm.
    std::erase_if(m_voices, [&](const std::unique_ptr<EffectVoice>& voice) { return voice->id == soundId; });
}

void OpenSLAudioPlayer::stopAllEffects() { m_voices.clear(); }

void OpenSLAudioPlayer::setEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.f, 1.f);
    // Voices join the list only after their player has started, so the pointer is never null here.
    for (const auto& voice : m_voices) voice->player->setVolume(m_effectsVolume);
}

std::size_t OpenSLAudioPlayer::soundingEffectCount() {
    forgetFinishedEffects();
    return m_voices.size();
}

}  // namespace engine
