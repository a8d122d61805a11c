// The korvalo executable: the game in a desktop window, or headless on an offscreen context.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <vector>

#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/top/AppDelegate.h"
#include "app/top/NativeEntries.h"
#include "audio/EffectPoolAudioPlayer.h"
#include "audio/OncePerFrameEffects.h"
#include "common/AtomicFile.h"
#include "common/Autoplay.h"
#include "common/NativeInput.h"
#include "common/PlayerInput.h"
#include "common/RunReport.h"
#include "common/RunStats.h"
#include "common/SandboxStore.h"
#include "common/SessionLimits.h"
#include "data/GameData.h"
#include "desktop/AssetAudioPlayer.h"
#include "desktop/CommandLine.h"
#include "desktop/ContextLoss.h"
#include "desktop/DataDirectory.h"
#include "desktop/DesktopHost.h"
#include "desktop/DirectoryLock.h"
#include "desktop/QuadDigest.h"
#include "desktop/QuickExit.h"
#include "desktop/Script.h"
#include "desktop/SessionRecorder.h"
#include "engine/director/Clock.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/platform/SdlModule.h"
#include "engine/platform/WindowInputListener.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/TexturePages.h"
#include "run/Game.h"

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_BAD_START = 2;
constexpr int LARGE_BLOCK_BYTES = 1 << 20;
constexpr int FINGER = 0;
constexpr const char* WINDOW_ICON = "images/hero/hero_head_1.png";

int fail(const std::string& message, int code = EXIT_FAILURE) {
    std::fprintf(stderr, "korvalo: %s\n", message.c_str());
    return code;
}

fs::path executableDirectory() {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

// The build tree's assets first, so a build runs what it generated; then those beside the program.
std::string findAssets() {
    std::error_code error;
    for (const fs::path& root : {fs::path(KORVALO_BUILD_ASSET_DIR), executableDirectory() / "assets"}) {
        if (!root.empty() && fs::is_directory(root, error)) return root.string();
    }
    return {};
}

bool prepareDataDirectory(const CommandLine& line, fs::path& directory, std::string& error) {
    directory = line.dataDirectory.empty() ? defaultDataDirectory() : fs::path(line.dataDirectory);
    if (directory.empty()) {
        error = "no data directory: set --data-dir, HOME or XDG_DATA_HOME";
        return false;
    }
    std::error_code code;
    fs::create_directories(directory, code);
    if (code || !fs::is_directory(directory, code)) {
        error = "cannot use the data directory " + directory.string() + ": " +
                (code ? code.message() : std::string("not a directory"));
        return false;
    }
    return true;
}

// What the texts are shown in: a system language the game has no texts for plays in English.
std::string playedLanguage() {
    const std::string system = engine::Device::getLanguage();
    return SessionLimits::isGameLanguage(system) ? system : "en";
}

// A replay plays with what its recording was made with; a recording without a seed gets one.
void takeWhatTheSessionWasRecordedWith(const RecordedSession& recorded, CommandLine& line) {
    if (recorded.size) std::tie(line.width, line.height) = *recorded.size;
    if (recorded.seed) line.seed = recorded.seed;
    if (recorded.language) line.language = *recorded.language;
    line.debugStart = line.debugStart || recorded.debugStart;
    if (recorded.frames) line.frames = recorded.frames;
    if (!line.recordFile.empty() && !line.seed) line.seed = static_cast<long>(std::random_device{}());
}

using InputSink = std::function<void(ScriptEvent)>;

ScriptEvent inputEvent(ScriptEvent::Kind kind, float x = 0.f, float y = 0.f) {
    ScriptEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

// The window's input, as the events a phone's host would pass on.
class WindowInput : public engine::WindowInputListener {
  public:
    explicit WindowInput(InputSink sink) : m_sink(std::move(sink)) {}
    void onTouchBegan(const engine::Vec2& p) override {
        m_sink(inputEvent(ScriptEvent::Kind::DOWN, p.x, p.y));
    }
    void onTouchMoved(const engine::Vec2& p) override {
        m_sink(inputEvent(ScriptEvent::Kind::MOVE, p.x, p.y));
    }
    void onTouchEnded(const engine::Vec2& p) override { m_sink(inputEvent(ScriptEvent::Kind::UP, p.x, p.y)); }
    void onKeyBack() override { m_sink(inputEvent(ScriptEvent::Kind::BACK)); }
    void onKeyMenu() override { m_sink(inputEvent(ScriptEvent::Kind::MENU)); }
    // The window's tilt always lies flat: only the sideways part varies.
    void onAcceleration(float x, float, float) override { m_sink(inputEvent(ScriptEvent::Kind::TILT, x)); }
    void onFocusLost() override { m_sink(inputEvent(ScriptEvent::Kind::PAUSE)); }
    void onFocusGained() override { m_sink(inputEvent(ScriptEvent::Kind::RESUME)); }
    void onResized(int widthPixels, int heightPixels) override {
        if (widthPixels <= 0 || heightPixels <= 0) return;
        m_sink(inputEvent(ScriptEvent::Kind::RESIZE, static_cast<float>(widthPixels),
                          static_cast<float>(heightPixels)));
    }

  private:
    InputSink m_sink;
};

// The bot's input, the same way.
class BotInput : public PlayerInput {
  public:
    explicit BotInput(InputSink sink) : m_sink(std::move(sink)) {}
    void touchBegan(float x, float y) override { m_sink(inputEvent(ScriptEvent::Kind::DOWN, x, y)); }
    void touchEnded(float x, float y) override { m_sink(inputEvent(ScriptEvent::Kind::UP, x, y)); }
    void tilt(float x) override { m_sink(inputEvent(ScriptEvent::Kind::TILT, x)); }
    void back() override { m_sink(inputEvent(ScriptEvent::Kind::BACK)); }

  private:
    InputSink m_sink;
};

// Where the frames are drawn: a window or an offscreen context.
class Surface {
  public:
    virtual ~Surface() = default;
    virtual engine::Size framePixels() const = 0;
    // Hands the window's events to `input`; false once the player closed the window.
    virtual bool poll(engine::WindowInputListener& input) = 0;
    // True once the frame has the size; a window that is still to take it reports it as an input.
    virtual bool resize(int width, int height) = 0;
    // Whether a size asked for is the frame's at once, or only once the window reports it.
    virtual bool takesSizeAtOnce() const = 0;
    // Returns once the GPU has finished the frame drawn, so that a frame's figures include its end.
    virtual void finishFrame() = 0;
    virtual void present() = 0;
    virtual bool writePng(const std::string& path) const = 0;
    // A fresh GL context in place of the current one, as a phone gives after the background.
    virtual bool loseContext() = 0;
};

class HeadlessSurface : public Surface {
  public:
    explicit HeadlessSurface(std::unique_ptr<engine::HeadlessContext> context)
        : m_context(std::move(context)) {}
    engine::Size framePixels() const override { return m_context->getFramePixels(); }
    bool poll(engine::WindowInputListener&) override { return true; }
    bool resize(int width, int height) override { return m_context->resize(width, height); }
    bool takesSizeAtOnce() const override { return true; }
    void finishFrame() override { m_context->endFrame(); }
    void present() override {}
    bool writePng(const std::string& path) const override { return m_context->writePng(path); }
    bool loseContext() override { return m_context->simulateContextLoss(); }

  private:
    std::unique_ptr<engine::HeadlessContext> m_context;
};

class WindowSurface : public Surface {
  public:
    explicit WindowSurface(std::unique_ptr<engine::Window> window) : m_window(std::move(window)) {}
    engine::Size framePixels() const override { return m_window->getFramePixels(); }
    bool poll(engine::WindowInputListener& input) override { return m_window->pollEvents(input); }
    bool resize(int width, int height) override {
        if (framePixels() == engine::Size(static_cast<float>(width), static_cast<float>(height))) return true;
        m_window->setSize(width, height);
        return false;
    }
    bool takesSizeAtOnce() const override { return false; }
    void finishFrame() override { engine::GLRenderer::waitForGPU(); }
    void present() override { m_window->swapBuffers(); }
    bool writePng(const std::string& path) const override { return m_window->writePng(path); }
    bool loseContext() override { return false; }

  private:
    std::unique_ptr<engine::Window> m_window;
};

// Only a window or sound needs SDL; it is loaded from beside the program.
const engine::SdlModule* loadSdlModule(std::string& error) {
    // Never a bare name, which the loader would look for along the library path.
    const fs::path directory = executableDirectory();
    if (directory.empty()) {
        error = "cannot find the program's own directory, where its window and sound module lies";
        return nullptr;
    }
    const fs::path path = directory / engine::SdlModule::FILE_NAME;
    const engine::SdlModule* module = engine::SdlModule::load(path.string(), error);
    if (!module) error = "cannot load the window and sound module " + path.string() + ": " + error;
    return module;
}

std::unique_ptr<Surface> openSurface(const CommandLine& line, const engine::SdlModule* sdl) {
    if (line.headless) {
        auto context = engine::HeadlessContext::create(line.width, line.height);
        if (!context) return nullptr;
        return std::make_unique<HeadlessSurface>(std::move(context));
    }
    auto window = sdl->openWindow("Korvalo", line.width, line.height);
    if (!window) return nullptr;
    const std::string icon = engine::FileUtils::getInstance().fullPathForFilename(WINDOW_ICON);
    if (auto image = engine::loadImageFile(icon)) window->setIcon(*image);
    return std::make_unique<WindowSurface>(std::move(window));
}

// The back key on the title screen ends the game: the director lets go of every scene.
bool hasEnded() { return engine::Director::getInstance().getSceneCount() == 0; }

// Where the session's time comes from, and what it was started with.
struct SessionTime {
    // The virtual clock when there is one; the window plays on the wall clock otherwise.
    engine::VirtualClock* clock = nullptr;
    std::optional<long> seed;
};

class Session {
  public:
    Session(const CommandLine& line, Script script, std::unique_ptr<SessionRecorder> recorder,
            SessionTime time)
        : m_line(line), m_script(std::move(script)), m_recorder(std::move(recorder)), m_time(time) {
        if (line.autoplay) m_autoplay.emplace(m_botInput);
        if (line.contextLosses > 0)
            m_contextLosses = contextLossFrames(*line.frames, line.contextLosses, line.seed.value_or(0));
    }

    int run(Surface& surface) {
        m_surface = &surface;
        const engine::Size frame = surface.framePixels();
        std::string problem;
        if (!NativeEntries::surfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height),
                                           &problem))
            return fail(problem, EXIT_BAD_START);
        engine::Director& director = engine::Director::getInstance();
        if (m_script.recorded().interval) director.setAnimationInterval(*m_script.recorded().interval);
        if (m_recorder) m_recorder->start(startOfSession(frame));
        TimingRenderer timing(*AppDelegate::getInstance()->getRenderer());
        engine::Renderer* drawing = &timing;
        if (!m_line.quadDigestFile.empty()) drawing = &m_quadDigest.emplace(timing);
        director.setRenderer(drawing);
        const bool windowed = !m_line.headless;
        auto nextFrame = std::chrono::steady_clock::now();
        for (long index = 0; !m_line.frames || index < *m_line.frames; ++index) {
            m_frame = index;
            const double frameStart = monotonicSeconds();
            if (!surface.poll(m_windowInput)) break;
            for (const ScriptEvent& event : m_script.takeEventsOf(index)) apply(event);
            if (m_autoplay) m_autoplay->beforeFrame();
            if (windowed && m_recorder) recordStep();
            resizeSurfaceToTheLastSizeAsked();
            if (isContextLostBefore(index) && !recreateSurface(surface)) return finish(EXIT_FAILURE);
            drawOneFrame(timing, surface, frameStart);
            if (hasEnded()) break;
            printRunStatsAsTheNextRunStarts();
            if (isLastFrame(index) && !writeScreenshot(surface)) return finish(EXIT_FAILURE);
            surface.present();
            if (windowed) {
                nextFrame += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(director.getAnimationInterval()));
                std::this_thread::sleep_until(nextFrame);
            }
        }
        if (!m_line.frames && !writeScreenshot(surface)) return finish(EXIT_FAILURE);
        return finish(EXIT_SUCCESS);
    }

  private:
    RecordedSession startOfSession(const engine::Size& frame) const {
        RecordedSession start;
        start.seed = m_time.seed;
        start.interval = engine::Director::getInstance().getAnimationInterval();
        start.size = {static_cast<int>(frame.width), static_cast<int>(frame.height)};
        start.language = playedLanguage();
        start.debugStart = m_line.debugStart;
        return start;
    }

    // Every input goes through here, whoever made it: written down when recording, then passed on.
    void apply(ScriptEvent event) {
        event.frame = m_frame;
        if (event.kind == ScriptEvent::Kind::RESIZE && !sizeTakesEffect(event)) return;
        if (m_recorder) m_recorder->record(event);
        deliver(event);
    }

    void deliver(const ScriptEvent& event) {
        switch (event.kind) {
            case ScriptEvent::Kind::DOWN:
                NativeEntries::touchesBegin({{FINGER, event.x, event.y}});
                break;
            case ScriptEvent::Kind::MOVE:
                NativeEntries::touchesMove({{FINGER, event.x, event.y}});
                break;
            case ScriptEvent::Kind::UP:
                NativeEntries::touchesEnd({{FINGER, event.x, event.y}});
                break;
            case ScriptEvent::Kind::TILT:
                NativeEntries::accelerometer(event.x, 0.f, -1.f, 0.0);
                break;
            case ScriptEvent::Kind::BACK:
                NativeEntries::keyDown(NativeEntries::KEYCODE_BACK);
                break;
            case ScriptEvent::Kind::MENU:
                NativeEntries::keyDown(NativeEntries::KEYCODE_MENU);
                break;
            case ScriptEvent::Kind::PAUSE:
                NativeEntries::pause();
                break;
            case ScriptEvent::Kind::RESUME:
                NativeEntries::resume();
                break;
            case ScriptEvent::Kind::RESIZE:
                showAllOfTheLayout(event.x, event.y);
                break;
            case ScriptEvent::Kind::STEP:
                if (m_time.clock) m_time.clock->setNextStep(event.seconds);
                break;
        }
    }

    // A resize takes effect, and is recorded, in the frame the surface has the new size: at once off
    // screen, though the surface is made anew only before the frame is drawn; in a window once it
    // reports the size it was asked for.
    bool sizeTakesEffect(const ScriptEvent& event) {
        const engine::Size size(event.x, event.y);
        m_wantedSize = size;
        return m_surface->takesSizeAtOnce() || m_surface->framePixels() == size;
    }

    // However many sizes a frame's input asks for, the surface takes only the last, and once.
    void resizeSurfaceToTheLastSizeAsked() {
        if (!m_wantedSize) return;
        m_surface->resize(static_cast<int>(m_wantedSize->width), static_cast<int>(m_wantedSize->height));
        m_wantedSize.reset();
    }

    // The window's frame runs on the wall clock: its step, to the microsecond, is what a replay needs
    // to move the same way.
    void recordStep() {
        const auto now = std::chrono::steady_clock::now();
        const double interval = engine::Director::getInstance().getAnimationInterval();
        double seconds = m_lastStepAt ? std::chrono::duration<double>(now - *m_lastStepAt).count() : interval;
        m_lastStepAt = now;
        seconds = std::clamp(std::round(seconds * 1e6) / 1e6, 1e-6, 1.0);
        ScriptEvent step = inputEvent(ScriptEvent::Kind::STEP);
        step.seconds = seconds;
        apply(step);
    }

    bool isLastFrame(long index) const { return m_line.frames && index + 1 == *m_line.frames; }

    bool isContextLostBefore(long index) {
        if (m_nextLoss >= m_contextLosses.size() || m_contextLosses[m_nextLoss] != index) return false;
        ++m_nextLoss;
        return true;
    }

    // The host's answer to a new surface: the game reloads every GL object it had.
    static bool recreateSurface(Surface& surface) {
        if (!surface.loseContext()) {
            std::fprintf(stderr, "korvalo: cannot make a new GL context after losing the old one\n");
            return false;
        }
        const engine::Size frame = surface.framePixels();
        NativeEntries::surfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height));
        return true;
    }

    // Taken as the next run starts, when the last run's scene is gone and the hero is dressed
    // afresh, so that every run is measured in the same state.
    void printRunStatsAsTheNextRunStarts() {
        const bool runStarts = GameStatus::p_isGameStarted && !m_wasRunStarted;
        m_wasRunStarted = GameStatus::p_isGameStarted;
        if (!m_line.runStats || !runStarts || m_autoplay->getTotals().results == m_runsPrinted) return;
        m_runsPrinted = m_autoplay->getTotals().results;
        std::printf("%s\n", RunStats::take(m_runsPrinted).toJson().c_str());
        std::fflush(stdout);
    }

    void drawOneFrame(TimingRenderer& timing, Surface& surface, double frameStart) {
        ++m_framesDrawn;
        drawMeasuredFrame(m_report, timing, frameStart, [&surface] { surface.finishFrame(); });
    }

    // A picture is renamed over the file, so what came to stand at the path since the start is kept.
    bool writeScreenshot(Surface& surface) {
        if (m_line.screenshotFile.empty()) return true;
        std::string error;
        if (!isWritableOutput(m_line.screenshotFile, "screenshot", error)) {
            std::fprintf(stderr, "korvalo: %s\n", error.c_str());
            return false;
        }
        if (surface.writePng(m_line.screenshotFile)) return true;
        std::fprintf(stderr, "korvalo: cannot write the screenshot %s\n", m_line.screenshotFile.c_str());
        return false;
    }

    int finish(int code) {
        m_report.takeEndOfSession(m_autoplay ? &*m_autoplay : nullptr);
        if (m_line.report && !publishReport()) code = EXIT_FAILURE;
        if (m_recorder && !endRecording()) code = EXIT_FAILURE;
        if (m_quadDigest && !writeQuadDigest()) code = EXIT_FAILURE;
        std::fflush(stdout);
        NativeEntries::quit();
        return code;
    }

    bool endRecording() {
        std::string error;
        if (m_recorder->end(m_framesDrawn, error)) return true;
        std::fprintf(stderr, "korvalo: %s\n", error.c_str());
        return false;
    }

    bool writeQuadDigest() const {
        std::string error;
        if (writeFileAtomically(m_line.quadDigestFile, m_quadDigest->lines(), error)) return true;
        std::fprintf(stderr, "korvalo: %s\n", error.c_str());
        return false;
    }

    // A file is replaced whole, so whoever reads it never finds half a report.
    bool publishReport() const {
        const std::string line = m_report.toJson() + "\n";
        if (m_line.reportFile.empty()) {
            std::fputs(line.c_str(), stdout);
            return true;
        }
        std::string error;
        if (writeFileAtomically(m_line.reportFile, line, error)) return true;
        std::fprintf(stderr, "korvalo: %s\n", error.c_str());
        return false;
    }

    const CommandLine& m_line;
    Script m_script;
    std::unique_ptr<SessionRecorder> m_recorder;
    SessionTime m_time;
    Surface* m_surface = nullptr;
    std::optional<engine::Size> m_wantedSize;
    long m_frame = 0;
    long m_framesDrawn = 0;
    std::optional<std::chrono::steady_clock::time_point> m_lastStepAt;
    WindowInput m_windowInput{[this](ScriptEvent event) { apply(event); }};
    BotInput m_botInput{[this](ScriptEvent event) { apply(event); }};
    std::optional<Autoplay> m_autoplay;
    std::vector<long> m_contextLosses;
    std::size_t m_nextLoss = 0;
    int m_runsPrinted = 0;
    bool m_wasRunStarted = false;
    RunReport m_report;
    std::optional<QuadDigestRenderer> m_quadDigest;
};

}  // namespace

int main(int argc, char** argv) {
    // Blocks of a megabyte and more (decoded pictures, the driver's copies of textures) are mapped on
    // their own and go back to the system when freed. glibc would otherwise raise that bound to the
    // largest block freed so far and carve the later pictures from a heap that never shrinks.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    CommandLine line;
    std::string error;
    if (!CommandLine::parse(argc, argv, line, error)) return fail(error, EXIT_BAD_START);
    if (line.help) {
        std::printf("%s\n%s", CommandLine::usage(), CommandLine::optionHelp());
        return EXIT_SUCCESS;
    }
    Script script;
    if (!line.scriptFile.empty() && !Script::load(line.scriptFile, script, error))
        return fail(error, EXIT_BAD_START);
    takeWhatTheSessionWasRecordedWith(script.recorded(), line);
    if (!CommandLine::checkFrames(line, error)) return fail(error, EXIT_BAD_START);
    // Checked before the game starts, so a run is not made only to lose its last frame or its report.
    for (const auto& [file, what] :
         {std::pair{line.screenshotFile, "screenshot"}, std::pair{line.reportFile, "report"},
          std::pair{line.recordFile, "recording"}, std::pair{line.quadDigestFile, "quad digest"}})
        if (!file.empty() && !isWritableOutput(file, what, error)) return fail(error, EXIT_BAD_START);
    const std::string assets = line.assetsDirectory.empty() ? findAssets() : line.assetsDirectory;
    if (assets.empty()) return fail("the game's assets are missing (no assets directory beside the program)");
    std::error_code notFound;
    if (!fs::is_directory(assets, notFound))
        return fail("the assets directory " + assets + " is not a directory", EXIT_BAD_START);
    const engine::SdlModule* sdl = nullptr;
    if (!line.headless && !(sdl = loadSdlModule(error))) return fail(error, EXIT_BAD_START);

    fs::path dataDirectory;
    if (!prepareDataDirectory(line, dataDirectory, error)) return fail(error, EXIT_BAD_START);
    // The lock checked is the one the game keeps. A directory named on purpose is not silently
    // played past: the default one plays in memory.
    DirectoryLock lock = DirectoryLock::take(dataDirectory);
    if (!line.dataDirectory.empty() && lock.isInUse()) return fail(lock.problem(), EXIT_BAD_START);

    engine::FileUtils::getInstance().setSearchPaths({assets});
    engine::FileUtils::getInstance().setWritablePath(dataDirectory.string());
    if (!line.language.empty()) engine::Device::setLanguage(line.language);
    if (line.seed) srand48(*line.seed);
    auto host = std::make_unique<DesktopHost>(dataDirectory, std::move(lock));
    Host::setInstance(host.get());
    auto store = std::make_unique<SandboxStore>(*host);
    store->queryInventory();
    GameStatus::p_isDebug = line.debugStart;

    // A recorded window session runs on the virtual clock too, moved by the window's own steps.
    const bool virtualTime = line.headless || !line.recordFile.empty() || script.recorded().frames;
    engine::VirtualClock virtualClock;
    if (virtualTime) engine::Clock::setTimeSource(&virtualClock);
    std::unique_ptr<engine::AudioPlayer> mixer;
    std::unique_ptr<OncePerFrameEffects> effects;
    std::unique_ptr<AssetAudioPlayer> audio;
    std::unique_ptr<EffectPoolAudioPlayer> player;
    if (sdl && (mixer = sdl->openMixer())) {
        effects = std::make_unique<OncePerFrameEffects>(*mixer);
        audio = std::make_unique<AssetAudioPlayer>(*effects);
        player = std::make_unique<EffectPoolAudioPlayer>(*audio, getDeviceModel());
        engine::AudioPlayer::setInstance(player.get());
    }
    NativeEntries::prepareAssets();
    std::unique_ptr<Surface> surface = openSurface(line, sdl);
    if (!surface)
        return fail(line.headless ? "no offscreen GL ES 2 context" : "no window with a GL ES 2 context");

    std::unique_ptr<SessionRecorder> recorder;
    if (!line.recordFile.empty() && !(recorder = SessionRecorder::open(line.recordFile, error)))
        return fail(error, EXIT_BAD_START);

    const SessionTime time{virtualTime ? &virtualClock : nullptr, line.seed};
    const int code = Session(line, std::move(script), std::move(recorder), time).run(*surface);
    // The session has written its report, recording and screenshot, and every preference was
    // committed as it was set; the host closes the database and lets go of the data directory.
    Host::setInstance(nullptr);
    store.reset();
    host.reset();
    if (!LEAKS_CHECKED_AT_EXIT) quickExit(code);
    engine::AudioPlayer::setInstance(nullptr);
    engine::Clock::setTimeSource(nullptr);
    return code;
}
