#pragma once

#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/BufferQueue.h"
#include "audio/ResourceBuffer.h"
#include "engine/platform/phone/OpenSLInterface.h"

// Short PCM effects played from memory by a fixed set of OpenSL ES buffer-queue players. Every
// operation runs on the game's main thread; only PlayOverEvent runs on the audio callback thread.
class OpenSLSoundPool {
  public:
    static constexpr unsigned int INVALID_EFFECT_ID = 0xFFFFFFFF;
    static constexpr const char* LOG_TAG = "OPENSL_ENGINE.CPP";
    static constexpr const char* ANDROID_LIBRARY = "libandroid.so";

    OpenSLSoundPool();
    OpenSLSoundPool(const OpenSLSoundPool&) = delete;
    OpenSLSoundPool& operator=(const OpenSLSoundPool&) = delete;
    virtual ~OpenSLSoundPool();

    // True when the engine, the output mix and the players are ready.
    bool createEngine(void* libraryHandle);
    void closeEngine();
    virtual void createBufferQueueAudioPlayer();

    unsigned int preloadEffect(const char* path);
    void unloadEffect(const char* path);
    void playEffect(unsigned int id);
    // False only when the identifier is not a loaded effect.
    bool stopEffect(unsigned int id);
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const;

  private:
    bool createPlayer(BufferQueue& player);
    BufferQueue* takeFreePlayer(unsigned int id);
    void stopPlayer(BufferQueue& player);
    bool startBuffer(BufferQueue& player, const ResourceBuffer& effect);

    int m_volume = 0;
    int m_playerCount = 8;
    int m_channels = 2;
    int m_sampleRate = SL_SAMPLINGRATE_44_1;
    int m_bitsPerSample = 16;
    std::vector<std::unique_ptr<BufferQueue>> m_players;
    std::map<unsigned int, std::unique_ptr<ResourceBuffer>> m_effects;
};

// The effect identifier of a path: letters are folded to upper case, so paths that differ only in
// letter case are one effect.
unsigned int _Hash(const char* path);

// The whole asset at path, read through the Android asset manager; none when it cannot be read.
std::unique_ptr<char[]> getFileContent(const char* path, long& size);

// Where getFileContent finds the Java asset manager: the Java VM and the host's Java class whose
// static "getAssetManager" returns it. The JNI host sets both when it loads the library.
void setJavaAssetSource(JavaVM* vm, const std::string& supportClass);

SLInterfaceID getInterfaceID(const char* name);
void* getFuncPtr(const char* name);

void PlayOverEvent(SLBufferQueueItf queue, void* context);
