// Stand-in for the platform's OpenSL ES library: one engine, output mixes and buffer-queue players,
// checked the way the platform checks them, playing into the fake audio device.

#include <set>
#include <string>
#include <type_traits>

#include "fakes/FakeAudioDevice.h"

namespace {

constexpr SLresult RESOURCE_ERROR = 4;
constexpr SLresult CONTENT_UNSUPPORTED = 9;

// An interface handle is the address of the table member. As the first member it shares its
// address with the whole struct, which lets ownerOf() get from a handle back to the object.
template <typename Table, typename Owner>
struct Interface {
    const Table* table;
    Owner* owner;
};

template <typename Owner, typename Itf>
Owner* ownerOf(Itf self) {
    using Table = std::remove_const_t<std::remove_pointer_t<std::remove_pointer_t<Itf>>>;
    // Stripping both pointers and the const turns SLPlayItf into SLPlayItf_, the table type. The
    // cast is unchecked, so the Owner named by the caller must be the type that embeds the handle.
    return reinterpret_cast<const Interface<Table, Owner>*>(self)->owner;
}

// Tables keep the slots the pool never calls empty.
template <typename Table, typename Fill>
Table makeTable(Fill fill) {
    Table table{};
    fill(table);
    return table;
}

fake::AudioDevice& device() { return fake::AudioDevice::instance(); }

SLInterfaceID_ nullId = {0xec7178ec, 0xe5e1, 0x4432, 0xa3f4, {0x46, 0x57, 0xe6, 0x79, 0x52, 0x10}};
SLInterfaceID_ engineId = {0x8d97c260, 0xddd4, 0x11db, 0x958f, {0x00, 0x02, 0xa5, 0xd5, 0xc5, 0x1b}};
SLInterfaceID_ playId = {0x9a4f1a4c, 0x2b0d, 0x4d61, 0x8c29, {0x01, 0x6b, 0x23, 0x5e, 0x74, 0x10}};
SLInterfaceID_ volumeId = {0x1c8a7f3e, 0x77b5, 0x4c1e, 0x9e42, {0x5d, 0x0a, 0x33, 0x91, 0x06, 0xc2}};
SLInterfaceID_ bufferQueueId = {0x2bc99cc0, 0xddd4, 0x11db, 0x8d99, {0x00, 0x02, 0xa5, 0xd5, 0xc5, 0x1b}};
SLInterfaceID_ simpleBufferQueueId = {
    0x5e7a4d31, 0x90c2, 0x4f7b, 0xb6a8, {0x3e, 0x14, 0xcd, 0x52, 0x77, 0x09}};

// The object and engine handles both point into this one allocation, so they all die when the
// object is destroyed.
struct Engine {
    Interface<SLObjectItf_, Engine> object;
    Interface<SLEngineItf_, Engine> engine;
    bool realized = false;
};

struct OutputMix {
    Interface<SLObjectItf_, OutputMix> object;
    bool realized = false;
};

struct Player {
    Interface<SLObjectItf_, Player> object;
    Interface<SLPlayItf_, Player> play;
    Interface<SLBufferQueueItf_, Player> queue;
    Interface<SLVolumeItf_, Player> volume;
    // The device's number for this player, set by createAudioPlayer() before the handle is given
    // out.
    int index = -1;
    bool realized = false;
    // A copy of the state last set, which answers getPlayState() and lets registerCallback() check
    // for a stopped player without asking the device.
    SLuint32 playState = SL_PLAYSTATE_STOPPED;
};

Engine* g_engine = nullptr;
// Objects that are still alive. The sets let a sink be checked against real mixes and show whether
// the engine outlives everything made from it.
std::set<OutputMix*> g_mixes;
std::set<Player*> g_players;

// Shared by the three object kinds. Objects start unrealized, can be realized once, and a second
// attempt returns a precondition error.
SLresult realize(bool& realized, SLboolean async) {
    if (async != SL_BOOLEAN_FALSE) {
        device().reportMisuse("asynchronous Realize");
        return SL_RESULT_FEATURE_UNSUPPORTED;
    }
    if (realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    realized = true;
    return SL_RESULT_SUCCESS;
}

// IDs are compared by address, not by content, so a caller has to pass the pointers this library
// exports; an equal copy of an ID is not recognised.
bool sameId(SLInterfaceID a, const SLInterfaceID_& b) { return a == &b; }

// Engine object and interface.

SLresult engineRealize(SLObjectItf self, SLboolean async) {
    SLresult result = realize(ownerOf<Engine>(self)->realized, async);
    // The device thread runs from a successful Realize until the engine is destroyed; a refused
    // second Realize does not touch it.
    if (result == SL_RESULT_SUCCESS) device().start();
    return result;
}

SLresult engineGetInterface(SLObjectItf self, const SLInterfaceID iid, void* out) {
    Engine* engine = ownerOf<Engine>(self);
    if (!engine->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    if (!sameId(iid, engineId)) return SL_RESULT_FEATURE_UNSUPPORTED;
    *static_cast<SLEngineItf*>(out) = &engine->engine.table;
    return SL_RESULT_SUCCESS;
}

void engineDestroy(SLObjectItf self) {
    if (!g_mixes.empty() || !g_players.empty()) device().reportMisuse("engine destroyed before its objects");
    // Stopping joins the callback thread before the engine is freed. Clearing g_engine afterwards
    // lets slCreateEngine() succeed again.
    device().stop();
    delete ownerOf<Engine>(self);
    g_engine = nullptr;
}

const SLObjectItf_ engineObjectTable = makeTable<SLObjectItf_>([](SLObjectItf_& t) {
    t.Realize = engineRealize;
    t.GetInterface = engineGetInterface;
    t.Destroy = engineDestroy;
});

SLresult mixRealize(SLObjectItf self, SLboolean async) {
    return realize(ownerOf<OutputMix>(self)->realized, async);
}

SLresult mixGetInterface(SLObjectItf, const SLInterfaceID, void*) { return SL_RESULT_FEATURE_UNSUPPORTED; }

void mixDestroy(SLObjectItf self) {
    OutputMix* mix = ownerOf<OutputMix>(self);
    // Once erased, the mix no longer matches in isValidSink(), so a player cannot be connected to
    // it.
    g_mixes.erase(mix);
    delete mix;
}

const SLObjectItf_ mixObjectTable = makeTable<SLObjectItf_>([](SLObjectItf_& t) {
    t.Realize = mixRealize;
    t.GetInterface = mixGetInterface;
    t.Destroy = mixDestroy;
});

bool idsAreKnown(SLuint32 count, const SLInterfaceID* ids, const SLboolean* required,
                 std::initializer_list<const SLInterfaceID_*> known) {
    // An unknown interface matters only if it is required: a known required ID plus an unknown
    // optional one passes. With count 0 the arrays are not read and the answer is true.
    for (SLuint32 i = 0; i < count; ++i) {
        bool isKnown = false;
        for (const SLInterfaceID_* id : known) isKnown = isKnown || ids[i] == id;
        if (!isKnown && required[i]) return false;
    }
    return true;
}

SLresult createOutputMix(SLEngineItf self, SLObjectItf* out, SLuint32 count, const SLInterfaceID* ids,
                         const SLboolean* required) {
    if (!ownerOf<Engine>(self)->realized || !out) return SL_RESULT_PRECONDITIONS_VIOLATED;
    if (!idsAreKnown(count, ids, required, {&nullId})) return SL_RESULT_FEATURE_UNSUPPORTED;
    auto* mix = new OutputMix{};
    mix->object = {&mixObjectTable, mix};
    g_mixes.insert(mix);
    *out = &mix->object.table;
    return SL_RESULT_SUCCESS;
}

// Player object and interfaces.

SLresult playerRealize(SLObjectItf self, SLboolean async) {
    return realize(ownerOf<Player>(self)->realized, async);
}

SLresult playerGetInterface(SLObjectItf self, const SLInterfaceID iid, void* out) {
    Player* player = ownerOf<Player>(self);
    if (!player->realized) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // Both buffer queue IDs lead to the same queue handle, so either can be used to enqueue and
    // register the callback.
    if (sameId(iid, playId))
        *static_cast<SLPlayItf*>(out) = &player->play.table;
    else if (sameId(iid, bufferQueueId) || sameId(iid, simpleBufferQueueId))
        *static_cast<SLBufferQueueItf*>(out) = &player->queue.table;
    else if (sameId(iid, volumeId))
        *static_cast<SLVolumeItf*>(out) = &player->volume.table;
    else
        return SL_RESULT_FEATURE_UNSUPPORTED;
    return SL_RESULT_SUCCESS;
}

void playerDestroy(SLObjectItf self) {
    Player* player = ownerOf<Player>(self);
    // Closing comes before the delete because it waits for a running callback, which was given the
    // queue handle inside this player. Freeing first would leave that callback with a dangling
    // handle.
    device().closePlayer(player->index);
    g_players.erase(player);
    delete player;
}

const SLObjectItf_ playerObjectTable = makeTable<SLObjectItf_>([](SLObjectItf_& t) {
    t.Realize = playerRealize;
    t.GetInterface = playerGetInterface;
    t.Destroy = playerDestroy;
});

SLresult setPlayState(SLPlayItf self, SLuint32 state) {
    // The valid states are consecutive, stopped 1, paused 2 and playing 3, so 0 and 4 are refused
    // and leave the state unchanged.
    if (state < SL_PLAYSTATE_STOPPED || state > SL_PLAYSTATE_PLAYING) return SL_RESULT_PARAMETER_INVALID;
    Player* player = ownerOf<Player>(self);
    player->playState = state;
    device().setPlayState(player->index, state);
    return SL_RESULT_SUCCESS;
}

SLresult getPlayState(SLPlayItf self, SLuint32* state) {
    if (!state) return SL_RESULT_PARAMETER_INVALID;
    *state = ownerOf<Player>(self)->playState;
    return SL_RESULT_SUCCESS;
}

const SLPlayItf_ playTable = makeTable<SLPlayItf_>([](SLPlayItf_& t) {
    t.SetPlayState = setPlayState;
    t.GetPlayState = getPlayState;
});

SLresult setVolumeLevel(SLVolumeItf self, SLmillibel level) {
    // Levels are attenuation in hundredths of a decibel: 0 is full level and -600 is 6 dB quieter,
    // about half the amplitude. Anything above 0 is refused.
    if (level > 0) return SL_RESULT_PARAMETER_INVALID;
    device().setVolume(ownerOf<Player>(self)->index, level);
    return SL_RESULT_SUCCESS;
}

const SLVolumeItf_ volumeTable =
    makeTable<SLVolumeItf_>([](SLVolumeItf_& t) { t.SetVolumeLevel = setVolumeLevel; });

SLresult enqueue(SLBufferQueueItf self, const void* buffer, SLuint32 size) {
    // Empty input is refused here; a full queue is reported by the device as
    // SL_RESULT_BUFFER_INSUFFICIENT.
    if (!buffer || size == 0) return SL_RESULT_PARAMETER_INVALID;
    return device().enqueue(ownerOf<Player>(self)->index, buffer, size);
}

SLresult clear(SLBufferQueueItf self) {
    // This also drops the sounding buffer, which then never counts as finished and brings no
    // callback.
    device().clearQueue(ownerOf<Player>(self)->index);
    return SL_RESULT_SUCCESS;
}

// The platform takes a callback only while the player is stopped.
SLresult registerCallback(SLBufferQueueItf self, slBufferQueueCallback callback, void* context) {
    Player* player = ownerOf<Player>(self);
    if (player->playState != SL_PLAYSTATE_STOPPED) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // Passing self on means the callback later receives the same queue handle it was registered
    // through.
    device().setCallback(player->index, callback, self, context);
    return SL_RESULT_SUCCESS;
}

const SLBufferQueueItf_ queueTable = makeTable<SLBufferQueueItf_>([](SLBufferQueueItf_& t) {
    t.Enqueue = enqueue;
    t.Clear = clear;
    t.RegisterCallback = registerCallback;
});

// A format described as the platform describes PCM: 16-bit little-endian samples, the speakers
// matching the channels.
bool isWellFormedFormat(const SLDataFormat_PCM& f) {
    // One channel expects the centre speaker, any other count the left and right pair. Counts
    // other than 1 and 2 are turned away by isPlayableFormat().
    SLuint32 expectedMask =
        f.numChannels == 1 ? SL_SPEAKER_FRONT_CENTER : SL_SPEAKER_FRONT_LEFT | SL_SPEAKER_FRONT_RIGHT;
    return f.formatType == SL_DATAFORMAT_PCM && f.bitsPerSample == SL_PCMSAMPLEFORMAT_FIXED_16 &&
           f.containerSize == SL_PCMSAMPLEFORMAT_FIXED_16 && f.channelMask == expectedMask &&
           f.endianness == SL_BYTEORDER_LITTLEENDIAN;
}

// What this platform plays; it refuses other sound, as a platform may, without that being misuse.
bool isPlayableFormat(const SLDataFormat_PCM& f) {
    // A well-formed mono or stereo sound at 22.05 kHz is refused here, and the caller is expected
    // to cope with that.
    return (f.numChannels == 1 || f.numChannels == 2) && f.samplesPerSec == SL_SAMPLINGRATE_44_1;
}

const SLDataFormat_PCM& formatOf(const SLDataSource* source) {
    return *static_cast<const SLDataFormat_PCM*>(source->pFormat);
}

bool isValidSource(const SLDataSource* source) {
    if (!source || !source->pLocator || !source->pFormat) return false;
    auto* locator = static_cast<const SLDataLocator_AndroidSimpleBufferQueue*>(source->pLocator);
    // The type tag is tested first, so numBuffers is considered only for a buffer queue locator. A
    // queue of zero buffers could not hold any sound and is refused.
    return locator->locatorType == SL_DATALOCATOR_ANDROIDSIMPLEBUFFERQUEUE && locator->numBuffers > 0 &&
           isWellFormedFormat(formatOf(source));
}

bool isValidSink(const SLDataSink* sink) {
    if (!sink || !sink->pLocator) return false;
    auto* locator = static_cast<const SLDataLocator_OutputMix*>(sink->pLocator);
    if (locator->locatorType != SL_DATALOCATOR_OUTPUTMIX || !locator->outputMix) return false;
    // The handle is only compared with the live mixes and not followed, so one that was already
    // destroyed is simply not found. A mix that exists but is not realized is refused as well.
    for (OutputMix* mix : g_mixes)
        if (&mix->object.table == locator->outputMix) return mix->realized;
    return false;
}

SLresult createAudioPlayer(SLEngineItf self, SLObjectItf* out, SLDataSource* source, SLDataSink* sink,
                           SLuint32 count, const SLInterfaceID* ids, const SLboolean* required) {
    if (!ownerOf<Engine>(self)->realized || !out) return SL_RESULT_PRECONDITIONS_VIOLATED;
    // This check must come first, since formatOf() below follows pointers that isValidSource() has
    // tested. A malformed description counts as misuse, while a proper format the platform cannot
    // play only returns CONTENT_UNSUPPORTED.
    if (!isValidSource(source) || !isValidSink(sink)) {
        device().reportMisuse("audio player with an unplayable source or sink");
        return SL_RESULT_PARAMETER_INVALID;
    }
    if (!isPlayableFormat(formatOf(source))) return CONTENT_UNSUPPORTED;
    if (!idsAreKnown(count, ids, required, {&playId, &volumeId, &bufferQueueId, &simpleBufferQueueId}))
        return SL_RESULT_FEATURE_UNSUPPORTED;
    // Each handle needs its own table and a pointer back to the player, or ownerOf() would fail on
    // it.
    auto* player = new Player{};
    player->object = {&playerObjectTable, player};
    player->play = {&playTable, player};
    player->queue = {&queueTable, player};
    player->volume = {&volumeTable, player};
    auto* locator = static_cast<const SLDataLocator_AndroidSimpleBufferQueue*>(source->pLocator);
    // The device opens its player at creation, before Realize, so openPlayerCount() includes
    // players that were never realized until they are destroyed.
    player->index = device().openPlayer(formatOf(source), locator->numBuffers);
    g_players.insert(player);
    *out = &player->object.table;
    return SL_RESULT_SUCCESS;
}

const SLEngineItf_ engineTable = makeTable<SLEngineItf_>([](SLEngineItf_& t) {
    t.CreateAudioPlayer = createAudioPlayer;
    t.CreateOutputMix = createOutputMix;
});

}  // namespace

// The extern "C" form gives these constants external linkage, where a plain const would stay
// private to this file. Each symbol is a pointer variable, so looking it up by name yields the
// address of the pointer, which has to be read once to get the ID.
extern "C" const SLInterfaceID SL_IID_NULL = &nullId;
extern "C" const SLInterfaceID SL_IID_ENGINE = &engineId;
extern "C" const SLInterfaceID SL_IID_PLAY = &playId;
extern "C" const SLInterfaceID SL_IID_VOLUME = &volumeId;
extern "C" const SLInterfaceID SL_IID_BUFFERQUEUE = &bufferQueueId;
extern "C" const SLInterfaceID SL_IID_ANDROIDSIMPLEBUFFERQUEUE = &simpleBufferQueueId;

extern "C" SLresult slCreateEngine(SLObjectItf* out, SLuint32 optionCount, const SLEngineOption*,
                                   SLuint32 interfaceCount, const SLInterfaceID*, const SLboolean*) {
    if (!out) return SL_RESULT_PARAMETER_INVALID;
    // Extra options or interfaces are recorded as misuse, but the engine is still created.
    if (optionCount != 0 || interfaceCount != 0)
        device().reportMisuse("engine options or interfaces requested");
    // One engine at a time: a second request fails until engineDestroy() has run.
    if (g_engine) return RESOURCE_ERROR;
    g_engine = new Engine{};
    g_engine->object = {&engineObjectTable, g_engine};
    g_engine->engine = {&engineTable, g_engine};
    *out = &g_engine->object.table;
    return SL_RESULT_SUCCESS;
}
