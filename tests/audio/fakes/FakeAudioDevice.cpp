/*
 * Simulates sound hardware with one thread that finishes buffers and calls the players back.
 * Queued buffers become recorded plays when they reach the head of a playing player's queue, and
 * the device thread marks them finished, removes them and then runs the callbacks. One mutex
 * guards the shared state; m_wake tells the device thread there may be work, and m_done tells
 * waiters that a round of callbacks or the thread itself has ended. Player indices stay valid
 * until reset(), since closing a player keeps its slot.
 */
#include "fakes/FakeAudioDevice.h"

#include <numeric>

namespace fake {

AudioDevice& AudioDevice::instance() {
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() { stop(); }

void AudioDevice::start() {
    std::lock_guard lock(m_mutex);
    // A second start must not reach the assignment below: assigning to a std::thread that is still
    // joinable ends the program.
    if (m_running) return;
    m_running = true;
    m_thread = std::thread([this] { run(); });
}

void AudioDevice::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_running = false;
    }
    m_wake.notify_all();
    // The join happens outside the lock because run() needs the mutex to leave its loop. The
    // notification after it releases a finishPlaying() whose request will no longer be served.
    if (m_thread.joinable()) m_thread.join();
    m_done.notify_all();
}

int AudioDevice::openPlayer(const SLDataFormat_PCM& format, SLuint32 bufferCount) {
    std::lock_guard lock(m_mutex);
    Player& player = m_players.emplace_back();
    player.info.open = true;
    player.info.format = format;
    player.info.bufferCount = bufferCount;
    // The index is the position in m_players: the first player after a reset gets 0, the second 1.
    return static_cast<int>(m_players.size()) - 1;
}

// Like the platform, closing waits for a callback in progress on that player.
void AudioDevice::closePlayer(int index) {
    std::unique_lock lock(m_mutex);
    // The wait releases the mutex, so run() can clear inCallback. A callback must therefore not
    // close its own player, as it would wait for itself.
    m_done.wait(lock, [&] { return !at(index).inCallback; });
    Player& player = at(index);
    player.info.open = false;
    player.queue.clear();
    player.callback = nullptr;
}

void AudioDevice::setCallback(int index, slBufferQueueCallback callback, SLBufferQueueItf queue,
                              void* context) {
    std::lock_guard lock(m_mutex);
    Player& player = at(index);
    player.callback = callback;
    player.queueItf = queue;
    player.context = context;
}

// Stopping drops the queued buffers without calling back, as the platform does.
void AudioDevice::setPlayState(int index, SLuint32 state) {
    {
        std::lock_guard lock(m_mutex);
        Player& player = at(index);
        player.info.playState = state;
        if (state == SL_PLAYSTATE_STOPPED) player.queue.clear();
        // Entering the playing state starts a buffer queued earlier. After a pause the head
        // already has a play entry, so resuming records nothing new.
        startHead(index);
    }
    m_wake.notify_all();
}

void AudioDevice::setVolume(int index, int millibel) {
    std::lock_guard lock(m_mutex);
    at(index).info.millibel = millibel;
}

SLresult AudioDevice::enqueue(int index, const void* buffer, SLuint32 size) {
    {
        std::lock_guard lock(m_mutex);
        Player& player = at(index);
        // The sounding buffer counts towards the limit until it finishes: with bufferCount 2, one
        // sounding and one waiting, a third is refused.
        if (player.queue.size() >= player.info.bufferCount) return SL_RESULT_BUFFER_INSUFFICIENT;
        // Only the pointer is queued, so the caller must keep the memory valid until the buffer
        // has finished or been dropped.
        player.queue.push_back({static_cast<const char*>(buffer), size});
        startHead(index);
    }
    m_wake.notify_all();
    return SL_RESULT_SUCCESS;
}

void AudioDevice::clearQueue(int index) {
    std::lock_guard lock(m_mutex);
    at(index).queue.clear();
}

void AudioDevice::startHead(int index) {
    Player& player = at(index);
    if (player.info.playState != SL_PLAYSTATE_PLAYING || player.queue.empty()) return;
    Buffer& head = player.queue.front();
    // A play index of 0 or more means this head was already started, which makes repeated calls
    // harmless. The play copies the bytes and the level now, so a later setVolume() affects only
    // buffers that start afterwards.
    if (head.play >= 0) return;
    head.play = static_cast<int>(m_plays.size());
    m_plays.push_back({index, std::vector<char>(head.data, head.data + head.size), player.info.millibel});
}

bool AudioDevice::anySounding() const {
    for (const Player& player : m_players)
        if (player.info.playState == SL_PLAYSTATE_PLAYING && !player.queue.empty()) return true;
    return false;
}

// Every sounding buffer is read to its end, as the hardware would, before its player is told.
std::vector<AudioDevice::Completion> AudioDevice::finishSounding() {
    std::vector<Completion> completions;
    for (std::size_t i = 0; i < m_players.size(); ++i) {
        Player& player = m_players[i];
        if (player.info.playState != SL_PLAYSTATE_PLAYING || player.queue.empty()) continue;
        const Buffer& head = player.queue.front();
        // Storing the sum in a volatile keeps the compiler from dropping the read of the caller's
        // memory.
        volatile long sum = std::accumulate(head.data, head.data + head.size, 0L);
        (void)sum;
        // The play is marked before pop_front(), which destroys the buffer that head refers to.
        // Popping before the callback also frees a queue place, so the callback can enqueue the
        // next buffer.
        m_plays[head.play].finished = true;
        player.queue.pop_front();
        startHead(static_cast<int>(i));
        // Set while the lock is still held, so closePlayer() cannot slip in between this round and
        // its callbacks.
        player.inCallback = true;
        completions.push_back({player.callback, player.queueItf, player.context, static_cast<int>(i)});
    }
    return completions;
}

// Callbacks run without the device lock, so that the players' own synchronisation is what keeps
// them safe.
void AudioDevice::run() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [&] {
            return !m_running || m_finishRequested > m_finishServed || (m_autoFinish && anySounding());
        });
        if (!m_running) break;
        // The request number is taken before the callbacks run unlocked. If it is 1 here and a
        // test raises it to 2 meanwhile, only 1 is marked served and the loop makes another round.
        unsigned long request = m_finishRequested;
        std::vector<Completion> completions = finishSounding();
        lock.unlock();
        for (const Completion& c : completions)
            if (c.callback) c.callback(c.queue, c.context);
        lock.lock();
        for (const Completion& c : completions) m_players[c.player].inCallback = false;
        m_finishServed = request;
        m_done.notify_all();
    }
}

void AudioDevice::finishPlaying() {
    std::unique_lock lock(m_mutex);
    if (!m_running) return;
    // One request finishes at most one buffer per playing player, and returns even when nothing
    // sounds. It waits for the device thread, so it must not be called from a callback.
    unsigned long request = ++m_finishRequested;
    m_wake.notify_all();
    m_done.wait(lock, [&] { return !m_running || m_finishServed >= request; });
}

std::string AudioDevice::assetRoot() {
    std::lock_guard lock(m_mutex);
    return m_assetRoot;
}

void AudioDevice::assetOpened() {
    std::lock_guard lock(m_mutex);
    ++m_assetOpens;
    ++m_openAssets;
}

void AudioDevice::assetClosed() {
    std::lock_guard lock(m_mutex);
    --m_openAssets;
}

void AudioDevice::log(int priority, const char* tag, const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_log.push_back({priority, tag ? tag : "", text});
}

void AudioDevice::reportMisuse(const std::string& what) {
    std::lock_guard lock(m_mutex);
    m_misuses.push_back(what);
}

void AudioDevice::reset() {
    // Stopping comes first and without the lock: stop() takes the same non-recursive mutex, and no
    // callback may still run when the players are cleared.
    stop();
    std::lock_guard lock(m_mutex);
    m_autoFinish = false;
    m_finishRequested = m_finishServed = 0;
    m_players.clear();
    m_plays.clear();
    m_log.clear();
    m_misuses.clear();
    m_assetRoot.clear();
    m_assetOpens = m_openAssets = 0;
}

void AudioDevice::setAssetRoot(const std::string& root) {
    std::lock_guard lock(m_mutex);
    m_assetRoot = root;
}

void AudioDevice::setAutoFinish(bool autoFinish) {
    {
        std::lock_guard lock(m_mutex);
        m_autoFinish = autoFinish;
    }
    m_wake.notify_all();
}

std::vector<Play> AudioDevice::plays() {
    std::lock_guard lock(m_mutex);
    return m_plays;
}

std::vector<LogLine> AudioDevice::logLines() {
    std::lock_guard lock(m_mutex);
    return m_log;
}

std::size_t AudioDevice::countLogged(const std::string& text) {
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    // Counts whole-line matches; each comparison adds 1 or 0.
    for (const LogLine& line : m_log) n += line.text == text;
    return n;
}

std::vector<char> AudioDevice::playedBytes(int player) {
    std::lock_guard lock(m_mutex);
    std::vector<char> bytes;
    for (const Play& play : m_plays)
        if (play.player == player && play.finished)
            bytes.insert(bytes.end(), play.bytes.begin(), play.bytes.end());
    return bytes;
}

PlayerInfo AudioDevice::player(int index) {
    std::lock_guard lock(m_mutex);
    PlayerInfo info = at(index).info;
    info.queuedBuffers = at(index).queue.size();
    return info;
}

int AudioDevice::openPlayerCount() {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Player& player : m_players) n += player.info.open;
    return n;
}

bool AudioDevice::isRunning() {
    std::lock_guard lock(m_mutex);
    return m_running;
}

int AudioDevice::assetOpens() {
    std::lock_guard lock(m_mutex);
    return m_assetOpens;
}

int AudioDevice::openAssets() {
    std::lock_guard lock(m_mutex);
    return m_openAssets;
}

std::vector<std::string> AudioDevice::misuses() {
    std::lock_guard lock(m_mutex);
    return m_misuses;
}

// Callers hold m_mutex. A bad index throws std::out_of_range; -1 becomes a huge unsigned value and
// throws too.
AudioDevice::Player& AudioDevice::at(int index) { return m_players.at(static_cast<std::size_t>(index)); }

}  // namespace fake
