/*
 * Plays sound effects on a set of OpenSL ES players made once and reused. Loading reads an asset
 * through the Java asset manager and keeps it under a hash of its path; playing claims a free
 * player for that id and queues the stored memory on it. When the buffer ends, a callback on the
 * audio system's thread frees the player, so the busy flag and effect id are shared between
 * threads. Library handles and the engine are process-wide: createEngine and setJavaAssetSource
 * must both have run before an effect can be loaded.
 */
#include "audio/OpenSLSoundPool.h"

#include <dlfcn.h>

#include <cctype>
#include <new>

#include "audio/AndroidLog.h"
#include "audio/JavaAssetManager.h"
#include "engine/platform/phone/OpenSLEngine.h"

#define POOL_LOG(...) androidLog(ANDROID_LOG_DEBUG, OpenSLSoundPool::LOG_TAG, __VA_ARGS__)

namespace {

// The pool's hold on the process's one OpenSL ES engine and output mix, which it shares with the
// platform's audio player where there is one.
struct OpenSLState {
    // Borrowed from the caller of createEngine, who closes it; androidLibrary is opened and closed
    // by the pool itself.
    void* openSLLibrary = nullptr;
    void* androidLibrary = nullptr;
    std::shared_ptr<engine::OpenSLEngine> engine;
};
OpenSLState g_openSL;

// Where assets are read from. Until a VM is set, each load fails with a log line.
struct JavaAssetSource {
    JavaVM* vm = nullptr;
    std::string supportClass;
};
JavaAssetSource g_javaAssets;

// Copied at once: logging may itself use the loader and replace the text.
std::string loaderError(const char* fallback) {
    const char* error = dlerror();
    return error ? error : fallback;
}

// Turns a result code into a bool, so calls can be chained with && and the chain stops at the
// first failure, whose name is logged.
bool succeeded(SLresult result, const char* call) {
    if (result == SL_RESULT_SUCCESS) return true;
    POOL_LOG("OpenSL call failed: %s (%u)", call, static_cast<unsigned int>(result));
    return false;
}

bool acquireEngine() {
    std::string problem;
    g_openSL.engine = engine::OpenSLEngine::acquire(problem);
    if (!g_openSL.engine) POOL_LOG("OpenSL engine failed: %s", problem.c_str());
    return g_openSL.engine != nullptr;
}

// The cast is unchecked: Function must match the signature the library exports under this name.
// The result is null when the library or the symbol is absent.
template <typename Function>
Function androidFunction(const char* name) {
    void* symbol = g_openSL.androidLibrary ? dlsym(g_openSL.androidLibrary, name) : nullptr;
    if (!symbol) POOL_LOG("Get function from %s failed: %s", OpenSLSoundPool::ANDROID_LIBRARY, name);
    return reinterpret_cast<Function>(symbol);
}

// A JNI environment belongs to one thread, so it is asked for at each load instead of being
// stored. A thread the VM does not know yet is attached first.
JNIEnv* javaEnvironment() {
    if (!g_javaAssets.vm) {
        POOL_LOG("No Java VM to read assets with");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    switch (g_javaAssets.vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4)) {
        case JNI_OK:
            return env;
        case JNI_EDETACHED:
            if (g_javaAssets.vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) < 0) {
                POOL_LOG("Failed to get the environment using AttachCurrentThread()");
                return nullptr;
            }
            return env;
        case JNI_EVERSION:
            POOL_LOG("JNI interface version 1.4 not supported");
            return nullptr;
        default:
            POOL_LOG("Failed to get the environment using GetEnv()");
            return nullptr;
    }
}

// A failed lookup leaves a Java exception pending, which would poison the thread's next JNI call.
void clearJavaException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

// Returns a local reference that the caller must delete, or null when the class, the method or the
// manager is not to be had.
jobject javaAssetManager(JNIEnv* env) {
    const char* className = g_javaAssets.supportClass.c_str();
    jclass supportClass = env->FindClass(className);
    if (!supportClass) {
        clearJavaException(env);
        POOL_LOG("Failed to find class of %s", className);
        return nullptr;
    }
    jmethodID method =
        env->GetStaticMethodID(supportClass, "getAssetManager", "()Landroid/content/res/AssetManager;");
    jobject manager = nullptr;
    if (method) {
        manager = env->CallStaticObjectMethod(supportClass, method);
        clearJavaException(env);
    } else {
        clearJavaException(env);
        POOL_LOG("Failed to find static method id of %s", "getAssetManager");
    }
    // On a thread that does not return to Java, local references are not released by themselves
    // and would pile up with each load.
    env->DeleteLocalRef(supportClass);
    return manager;
}

// A read may deliver less than asked for; the asset is read until its end.
bool readWhole(AAssetReadFunction read, AAsset* asset, char* buffer, long length) {
    long done = 0;
    while (done < length) {
        int n = read(asset, buffer + done, static_cast<size_t>(length - done));
        // Zero means the asset ended early and a negative count is an error; both make the load
        // fail. A 10000-byte asset may arrive as 4096, 4096 and 1808 bytes, while an empty one
        // succeeds without a read.
        if (n <= 0) return false;
        done += n;
    }
    return true;
}

std::unique_ptr<char[]> readAsset(AAsset* asset, long& size) {
    auto getLength = androidFunction<AAssetGetLengthFunction>("AAsset_getLength");
    auto read = androidFunction<AAssetReadFunction>("AAsset_read");
    auto close = androidFunction<AAssetCloseFunction>("AAsset_close");
    if (!getLength || !read || !close) return nullptr;
    long length = getLength(asset);
    // A negative length or a failed allocation gives a null buffer, which is handled below like an
    // incomplete read. An empty asset gets a zero-length array, which is not null and so counts as
    // loaded.
    std::unique_ptr<char[]> content(length >= 0 ? new (std::nothrow) char[length] : nullptr);
    bool complete = content && readWhole(read, asset, content.get(), length);
    close(asset);
    if (!complete) {
        POOL_LOG("Failed to read the whole asset");
        return nullptr;
    }
    // Written only on success; after a failure the caller's size is unchanged.
    size = length;
    return content;
}

std::unique_ptr<char[]> readAsset(JNIEnv* env, jobject javaManager, const char* path, long& size) {
    auto fromJava = androidFunction<AAssetManagerFromJavaFunction>("AAssetManager_fromJava");
    auto open = androidFunction<AAssetManagerOpenFunction>("AAssetManager_open");
    AAssetManager* manager = fromJava && open ? fromJava(env, javaManager) : nullptr;
    if (!manager) {
        POOL_LOG("No native asset manager");
        return nullptr;
    }
    AAsset* asset = open(manager, path, AASSET_MODE_UNKNOWN);
    if (!asset) {
        POOL_LOG("file not found! Stop preload file: %s", path);
        return nullptr;
    }
    return readAsset(asset, size);
}

}  // namespace

// Multiplies by a prime and mixes in one upper-cased byte per step, wrapping at 32 bits. For "ab"
// the hash is 0x41 after the first letter, then 0x41 * 16777619 = 0x41006653, and xor 0x42 gives
// 0x41006611. Paths that differ only in ASCII letter case therefore share an id. The cast to
// unsigned char matters because toupper is undefined for negative values.
unsigned int _Hash(const char* path) {
    unsigned int hash = 0;
    for (const char* c = path; *c; ++c)
        hash = (hash * 16777619u) ^ static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(*c)));
    return hash;
}

void setJavaAssetSource(JavaVM* vm, const std::string& supportClass) {
    g_javaAssets.vm = vm;
    g_javaAssets.supportClass = supportClass;
}

std::unique_ptr<char[]> getFileContent(const char* path, long& size) {
    JNIEnv* env = javaEnvironment();
    if (!env) return nullptr;
    jobject javaManager = javaAssetManager(env);
    if (!javaManager) return nullptr;
    std::unique_ptr<char[]> content = readAsset(env, javaManager, path, size);
    // Deleted only after reading, because the native manager relies on the Java object staying
    // alive.
    env->DeleteLocalRef(javaManager);
    return content;
}

SLInterfaceID getInterfaceID(const char* name) {
    // Clears an older loader error, so that the text logged below belongs to this lookup. If no
    // library is set there is no such text, and the name is logged instead.
    dlerror();
    void* symbol = g_openSL.openSLLibrary ? dlsym(g_openSL.openSLLibrary, name) : nullptr;
    if (!symbol) {
        POOL_LOG("Get interface id: %s from OpenSL failed", loaderError(name).c_str());
        return nullptr;
    }
    // The library exports each interface id as a variable, so the symbol is the address of the id
    // and has to be read through. A function's symbol, as in getFuncPtr, is used directly.
    return *static_cast<const SLInterfaceID*>(symbol);
}

void* getFuncPtr(const char* name) {
    dlerror();
    void* symbol = g_openSL.openSLLibrary ? dlsym(g_openSL.openSLLibrary, name) : nullptr;
    if (!symbol) POOL_LOG("Get function from OpenSL failed: %s", loaderError(name).c_str());
    return symbol;
}

void PlayOverEvent(SLBufferQueueItf, void* context) {
    if (!context) return;
    auto* player = static_cast<BufferQueue*>(context);
    // The id is cleared before the busy flag. In the other order, takeFreePlayer could claim the
    // player in between and have its new id wiped here.
    player->effectId = BufferQueue::NO_EFFECT;
    player->busy = false;
}

OpenSLSoundPool::OpenSLSoundPool() = default;

OpenSLSoundPool::~OpenSLSoundPool() { closeEngine(); }

// Succeeds when at least one player could be made. With an engine already held, no further players
// are created and the answer depends on those this pool has.
bool OpenSLSoundPool::createEngine(void* libraryHandle) {
    if (!libraryHandle) {
        POOL_LOG("No OpenSL library");
        return false;
    }
    g_openSL.openSLLibrary = libraryHandle;
    // The asset functions are looked up in this library, so without it no effect could be loaded.
    if (!g_openSL.androidLibrary) g_openSL.androidLibrary = dlopen(ANDROID_LIBRARY, RTLD_LAZY);
    if (!g_openSL.androidLibrary) {
        POOL_LOG("%s", loaderError(ANDROID_LIBRARY).c_str());
        return false;
    }
    if (g_openSL.engine) return !m_players.empty();
    if (!acquireEngine()) return false;
    createBufferQueueAudioPlayer();
    return !m_players.empty();
}

void OpenSLSoundPool::createBufferQueueAudioPlayer() {
    for (int i = 0; i < m_playerCount; ++i) {
        auto player = std::make_unique<BufferQueue>();
        // The first failure ends the loop and the pool works with what it has: if the fifth player
        // fails, four remain. The failed one is destroyed as it goes out of scope.
        if (!createPlayer(*player)) return;
        // Players are held by pointer because the callback was given the player's address, which
        // must not change when the list grows.
        m_players.push_back(std::move(player));
    }
}

bool OpenSLSoundPool::createPlayer(BufferQueue& player) {
    // The 2 is the number of buffers the queue can hold.
    SLDataLocator_AndroidSimpleBufferQueue queueLocator = {SL_DATALOCATOR_ANDROIDSIMPLEBUFFERQUEUE, 2};
    SLDataFormat_PCM format = {
        SL_DATAFORMAT_PCM,
        static_cast<SLuint32>(m_channels),
        static_cast<SLuint32>(m_sampleRate),
        static_cast<SLuint32>(m_bitsPerSample),
        SL_PCMSAMPLEFORMAT_FIXED_16,
        m_channels == 1 ? SL_SPEAKER_FRONT_CENTER : SL_SPEAKER_FRONT_LEFT | SL_SPEAKER_FRONT_RIGHT,
        SL_BYTEORDER_LITTLEENDIAN};
    SLDataSource source = {&queueLocator, &format};
    SLDataLocator_OutputMix mixLocator = {SL_DATALOCATOR_OUTPUTMIX, g_openSL.engine->outputMix()};
    SLDataSink sink = {&mixLocator, nullptr};
    // The order matters: the GetInterface calls below pick the buffer queue as 0, play as 1 and
    // volume as 2.
    const SLInterfaceID ids[] = {getInterfaceID("SL_IID_BUFFERQUEUE"), getInterfaceID("SL_IID_PLAY"),
                                 getInterfaceID("SL_IID_VOLUME")};
    const SLboolean required[] = {SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE, SL_BOOLEAN_TRUE};
    SLEngineItf engine = g_openSL.engine->engine();
    // The object must be realized before its interfaces can be fetched, and the callback is
    // registered before a buffer is ever queued. The player is left in the playing state with an
    // empty queue, so a later Enqueue is enough to start the sound.
    return succeeded((*engine)->CreateAudioPlayer(engine, &player.player, &source, &sink, 3, ids, required),
                     "CreateAudioPlayer") &&
           succeeded((*player.player)->Realize(player.player, SL_BOOLEAN_FALSE), "Realize player") &&
           succeeded((*player.player)->GetInterface(player.player, ids[1], &player.play),
                     "GetInterface play") &&
           succeeded((*player.player)->GetInterface(player.player, ids[0], &player.queue),
                     "GetInterface buffer queue") &&
           succeeded((*player.queue)->RegisterCallback(player.queue, PlayOverEvent, &player),
                     "RegisterCallback") &&
           succeeded((*player.player)->GetInterface(player.player, ids[2], &player.volume),
                     "GetInterface volume") &&
           succeeded((*player.play)->SetPlayState(player.play, SL_PLAYSTATE_PLAYING), "SetPlayState");
}

void OpenSLSoundPool::closeEngine() {
    // Players go first: they read from the effects' memory and were created from the engine.
    // Resetting the engine gives up only this hold on it.
    m_players.clear();
    m_effects.clear();
    g_openSL.engine.reset();
    if (g_openSL.androidLibrary) dlclose(g_openSL.androidLibrary);
    g_openSL.androidLibrary = nullptr;
    POOL_LOG("engine destory");
}

unsigned int OpenSLSoundPool::preloadEffect(const char* path) {
    unsigned int id = _Hash(path);
    if (m_effects.count(id)) {
        POOL_LOG("already loaded, sample size: %d", static_cast<int>(m_effects.size()));
        return id;
    }
    long size = 0;
    std::unique_ptr<char[]> content = getFileContent(path, size);
    if (!content) {
        POOL_LOG("buf == NULL");
        return INVALID_EFFECT_ID;
    }
    // Only a complete load is stored, so a failed path is read again at the next request.
    m_effects[id] = std::make_unique<ResourceBuffer>(std::move(content), size);
    return id;
}

void OpenSLSoundPool::unloadEffect(const char* path) {
    unsigned int id = _Hash(path);
    if (!m_effects.count(id)) return;
    // Queued buffers point into the effect's own memory, so its players are stopped before that
    // memory is released.
    stopEffect(id);
    m_effects.erase(id);
}

void OpenSLSoundPool::playEffect(unsigned int id) {
    auto effect = m_effects.find(id);
    if (effect == m_effects.end()) {
        POOL_LOG("not loaded: %d", static_cast<int>(id));
        return;
    }
    BufferQueue* player = takeFreePlayer(id);
    // With all players busy the new sound is dropped; none that is running gets cut off.
    if (!player) {
        POOL_LOG("no available buffer");
        return;
    }
    if (!startBuffer(*player, *effect->second)) {
        // Nothing was queued, so no callback will come to free the player.
        player->effectId = BufferQueue::NO_EFFECT;
        player->busy = false;
    }
}

BufferQueue* OpenSLSoundPool::takeFreePlayer(unsigned int id) {
    for (auto& player : m_players) {
        if (player->busy) continue;
        player->effectId = id;
        // Claimed before the buffer is queued; set afterwards, the flag could overwrite the
        // callback of a very short sound and leave the player busy for good.
        player->busy = true;
        return player.get();
    }
    return nullptr;
}

// A player stopped by stopEffect would hold the buffer silently, so it is put back into the playing
// state first.
bool OpenSLSoundPool::startBuffer(BufferQueue& player, const ResourceBuffer& effect) {
    // The volume is set at each start, and Enqueue comes last because the sound begins with it.
    return succeeded((*player.play)->SetPlayState(player.play, SL_PLAYSTATE_PLAYING), "SetPlayState") &&
           succeeded((*player.volume)->SetVolumeLevel(player.volume, static_cast<SLmillibel>(m_volume)),
                     "SetVolumeLevel") &&
           succeeded(
               (*player.queue)->Enqueue(player.queue, effect.data.get(), static_cast<SLuint32>(effect.size)),
               "Enqueue");
}

// The result tells whether the id is loaded here, not whether it was playing. Several players may
// be running the same effect, and each of them is stopped.
bool OpenSLSoundPool::stopEffect(unsigned int id) {
    if (!m_effects.count(id)) return false;
    for (auto& player : m_players)
        if (player->busy && player->effectId == id) stopPlayer(*player);
    return true;
}

void OpenSLSoundPool::stopAllEffects() {
    for (auto& player : m_players)
        if (player->busy && player->play) stopPlayer(*player);
}

void OpenSLSoundPool::stopPlayer(BufferQueue& player) {
    succeeded((*player.play)->SetPlayState(player.play, SL_PLAYSTATE_STOPPED), "SetPlayState");
    // Freed by hand, since a stopped player does not play on to the end of its buffer. A failed
    // stop is logged and the player is freed all the same.
    player.busy = false;
    player.effectId = BufferQueue::NO_EFFECT;
}

void OpenSLSoundPool::setEffectsVolume(float volume) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(volume >= 0.f && volume <= 1.f)) {
        POOL_LOG("Effects volume out of range: %f", static_cast<double>(volume));
        return;
    }
    // Maps 0 to 1 linearly onto -4000 to 0 millibels: 0.5 becomes 2000 - 4000 = -2000, or -20 dB.
    // Zero is thus -40 dB, very quiet rather than muted.
    m_volume = static_cast<int>(volume * 4000) - 4000;
    for (auto& player : m_players)
        succeeded((*player->volume)->SetVolumeLevel(player->volume, static_cast<SLmillibel>(m_volume)),
                  "SetVolumeLevel");
}

// Reverses the mapping, so -2000 gives 0.5. The fraction cut off when setting is lost: 0.0001 is
// stored as -4000 and reads back as 0.
float OpenSLSoundPool::getEffectsVolume() const { return (m_volume + 4000) / 4000.f; }
