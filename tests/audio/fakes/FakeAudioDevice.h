#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/phone/OpenSLInterface.h"

namespace fake {

// What one player sounded: the bytes of one buffer at the level the player had when it started.
struct Play {
    int player = -1;
    std::vector<char> bytes;
    int millibel = 0;
    bool finished = false;
};

struct LogLine {
    int priority = 0;
    std::string tag;
    std::string text;
};

struct PlayerInfo {
    bool open = false;
    SLuint32 playState = SL_PLAYSTATE_STOPPED;
    int millibel = 0;
    std::size_t queuedBuffers = 0;
    SLDataFormat_PCM format{};
    SLuint32 bufferCount = 0;
};

// The sound hardware behind the stand-in platform libraries, shared by them and the tests. Buffers
// sound while their player is in the playing state and finish on the device's own callback thread:
// at once when auto-finish is on, otherwise when a test calls finishPlaying().
class AudioDevice {
  public:
    static AudioDevice& instance();
    ~AudioDevice();

    // Used by the stand-in libraries.
    void start();
    void stop();
    int openPlayer(const SLDataFormat_PCM& format, SLuint32 bufferCount);
    void closePlayer(int player);
    void setCallback(int player, slBufferQueueCallback callback, SLBufferQueueItf queue, void* context);
    void setPlayState(int player, SLuint32 state);
    void setVolume(int player, int millibel);
    SLresult enqueue(int player, const void* buffer, SLuint32 size);
    void clearQueue(int player);
    std::string assetRoot();
    void assetOpened();
    void assetClosed();
    void log(int priority, const char* tag, const std::string& text);
    // Misuse of the platform interfaces, as a real implementation would reject or crash on it.
    void reportMisuse(const std::string& what);

    // Used by the tests.
    void reset();
    void setAssetRoot(const std::string& root);
    void setAutoFinish(bool autoFinish);
    void finishPlaying();
    std::vector<Play> plays();
    // What a player has sounded to the end, buffer after buffer, as one PCM stream.
    std::vector<char> playedBytes(int player);
    std::vector<LogLine> logLines();
    std::size_t countLogged(const std::string& text);
    PlayerInfo player(int player);
    int openPlayerCount();
    bool isRunning();
    int assetOpens();
    int openAssets();
    std::vector<std::string> misuses();

  private:
    struct Buffer {
        const char* data;
        SLuint32 size;
        int play = -1;
    };
    struct Player {
        PlayerInfo info;
        std::deque<Buffer> queue;
        slBufferQueueCallback callback = nullptr;
        SLBufferQueueItf queueItf = nullptr;
        void* context = nullptr;
        bool inCallback = false;
    };
    struct Completion {
        slBufferQueueCallback callback;
        SLBufferQueueItf queue;
        void* context;
        int player;
    };

    AudioDevice() = default;
    void run();
    void startHead(int player);
    bool anySounding() const;
    std::vector<Completion> finishSounding();
    Player& at(int player);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::thread m_thread;
    bool m_running = false;
    bool m_autoFinish = false;
    unsigned long m_finishRequested = 0;
    unsigned long m_finishServed = 0;
    std::deque<Player> m_players;
    std::vector<Play> m_plays;
    std::vector<LogLine> m_log;
    std::vector<std::string> m_misuses;
    std::string m_assetRoot;
    int m_assetOpens = 0;
    int m_openAssets = 0;
};

}  // namespace fake
