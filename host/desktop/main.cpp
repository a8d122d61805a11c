// The korvalo executable: the game in a desktop window, or headless on an offscreen context.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/NativeEntries.h"
#include "data/GameData.h"
#include "audio/EffectPoolAudioPlayer.h"
#include "desktop/AssetAudioPlayer.h"
#include "desktop/Autoplay.h"
#include "desktop/CommandLine.h"
#include "desktop/ContextLoss.h"
#include "desktop/DataDirectory.h"
#include "desktop/DesktopHost.h"
#include "desktop/PlayerInput.h"
#include "desktop/RunReport.h"
#include "desktop/RunStats.h"
#include "desktop/SandboxStore.h"
#include "desktop/Script.h"
#include "desktop/ShownScreen.h"
#include "engine/audio/SdlMixerAudioPlayer.h"
#include "engine/director/Clock.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/HeadlessContext.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/WindowInputListener.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "run/Game.h"
#include "run/Hero.h"

namespace fs = std::filesystem;

namespace {

constexpr int EXIT_BAD_START = 2;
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

// Checked before the game starts, so a run is not made only to lose its last frame.
bool screenshotWritable(const std::string& file, std::string& error) {
    if (file.empty()) return true;
    fs::path directory = fs::path(file).parent_path();
    if (directory.empty()) directory = ".";
    std::error_code code;
    if (fs::is_directory(directory, code) && access(directory.c_str(), W_OK) == 0) return true;
    error =
        "cannot write the screenshot " + file + ": " + directory.string() + " is not a writable directory";
    return false;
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
    }
}

// The window's input, as a phone's host would pass it on.
class WindowInput : public engine::WindowInputListener {
  public:
    void onTouchBegan(const engine::Vec2& p) override { NativeEntries::touchesBegin({{FINGER, p.x, p.y}}); }
    void onTouchMoved(const engine::Vec2& p) override { NativeEntries::touchesMove({{FINGER, p.x, p.y}}); }
    void onTouchEnded(const engine::Vec2& p) override { NativeEntries::touchesEnd({{FINGER, p.x, p.y}}); }
    void onKeyBack() override { NativeEntries::keyDown(NativeEntries::KEYCODE_BACK); }
    void onKeyMenu() override { NativeEntries::keyDown(NativeEntries::KEYCODE_MENU); }
    void onAcceleration(float x, float y, float z) override { NativeEntries::accelerometer(x, y, z, 0.0); }
    void onFocusLost() override { NativeEntries::pause(); }
    void onFocusGained() override { NativeEntries::resume(); }
    // The screens were laid out for the size the game started with: a new size shows all of that
    // design area, with bars where the window's aspect differs, rather than cutting it.
    void onResized(int widthPixels, int heightPixels) override {
        if (widthPixels <= 0 || heightPixels <= 0) return;
        engine::Director& director = engine::Director::getInstance();
        director.setShowAll(true);
        director.setFrameSize(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    }
};

// The bot's input, through the entries a phone's host calls.
class NativeEntriesInput : public PlayerInput {
  public:
    void touchBegan(float x, float y) override { NativeEntries::touchesBegin({{FINGER, x, y}}); }
    void touchEnded(float x, float y) override { NativeEntries::touchesEnd({{FINGER, x, y}}); }
    void tilt(float x) override { NativeEntries::accelerometer(x, 0.f, -1.f, 0.0); }
    void back() override { NativeEntries::keyDown(NativeEntries::KEYCODE_BACK); }
};

// Where the frames are drawn: a window or an offscreen context.
class Surface {
  public:
    virtual ~Surface() = default;
    virtual engine::Size framePixels() const = 0;
    // False once the player closed the window.
    virtual bool poll() = 0;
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
    bool poll() override { return true; }
    void finishFrame() override { m_context->endFrame(); }
    void present() override {}
    bool writePng(const std::string& path) const override { return m_context->writePng(path); }
    bool loseContext() override { return m_context->simulateContextLoss(); }

  private:
    std::unique_ptr<engine::HeadlessContext> m_context;
};

class WindowSurface : public Surface {
  public:
    explicit WindowSurface(std::unique_ptr<engine::SdlWindow> window) : m_window(std::move(window)) {}
    engine::Size framePixels() const override { return m_window->getFramePixels(); }
    bool poll() override { return m_window->pollEvents(m_input); }
    void finishFrame() override { engine::GLRenderer::waitForGPU(); }
    void present() override { m_window->swapBuffers(); }
    bool writePng(const std::string& path) const override { return m_window->writePng(path); }
    bool loseContext() override { return false; }

  private:
    std::unique_ptr<engine::SdlWindow> m_window;
    WindowInput m_input;
};

std::unique_ptr<Surface> openSurface(const CommandLine& line) {
    if (line.headless) {
        auto context = engine::HeadlessContext::create(line.width, line.height);
        return context ? std::make_unique<HeadlessSurface>(std::move(context)) : nullptr;
    }
    auto window = engine::SdlWindow::create("Korvalo", line.width, line.height);
    if (!window) return nullptr;
    const std::string icon = engine::FileUtils::getInstance().fullPathForFilename(WINDOW_ICON);
    if (auto image = engine::loadImageFile(icon)) window->setIcon(*image);
    return std::make_unique<WindowSurface>(std::move(window));
}

// The back key on the title screen ends the game: the director lets go of every scene.
bool hasEnded() { return engine::Director::getInstance().getSceneCount() == 0; }

class Session {
  public:
    Session(const CommandLine& line, Script script) : m_line(line), m_script(std::move(script)) {
        if (line.autoplay) m_autoplay.emplace(m_botInput);
        if (line.contextLosses > 0)
            m_contextLosses = contextLossFrames(*line.frames, line.contextLosses, line.seed.value_or(0));
    }

    int run(Surface& surface) {
        const engine::Size frame = surface.framePixels();
        NativeEntries::surfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height));
        TimingRenderer timing(*AppDelegate::getInstance()->getRenderer());
        engine::Director::getInstance().setRenderer(&timing);
        const bool windowed = !m_line.headless;
        auto nextFrame = std::chrono::steady_clock::now();
        for (long index = 0; !m_line.frames || index < *m_line.frames; ++index) {
            if (!surface.poll()) break;
            for (const ScriptEvent& event : m_script.takeEventsOf(index)) deliver(event);
            if (m_autoplay) m_autoplay->beforeFrame();
            if (isContextLostBefore(index) && !recreateSurface(surface)) return finish(EXIT_FAILURE);
            drawOneFrame(timing, surface);
            if (hasEnded()) break;
            printRunStatsAsTheNextRunStarts();
            if (isLastFrame(index) && !writeScreenshot(surface)) return finish(EXIT_FAILURE);
            surface.present();
            if (windowed) {
                nextFrame += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(nextFrame);
            }
        }
        if (!m_line.frames && !writeScreenshot(surface)) return finish(EXIT_FAILURE);
        return finish(EXIT_SUCCESS);
    }

  private:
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

    void drawOneFrame(TimingRenderer& timing, Surface& surface) {
        const double start = monotonicSeconds();
        NativeEntries::drawFrame();
        const double total = (monotonicSeconds() - start) * 1000.0;
        const double draw = timing.takeLastDrawMilliseconds();
        m_report.step.add(total - draw);
        m_report.draw.add(draw);
        if (draw <= 0.0) return;
        surface.finishFrame();
        m_report.addDrawnFrame((monotonicSeconds() - start) * 1000.0, timing.getLastFrameStats());
    }

    bool writeScreenshot(Surface& surface) {
        if (m_line.screenshotFile.empty() || surface.writePng(m_line.screenshotFile)) return true;
        std::fprintf(stderr, "korvalo: cannot write the screenshot %s\n", m_line.screenshotFile.c_str());
        return false;
    }

    int finish(int code) {
        const ShownScreen screen = currentScreen();
        m_report.scene = screenName(screen);
        if (screen == ShownScreen::RUN) m_report.lives = Hero::getInstance()->getRemainLifeCount();
        if (m_autoplay) m_report.autoplay = m_autoplay->getTotals();
        m_report.frames = engine::Director::getInstance().getTotalFrames();
        m_report.peakResidentKilobytes = peakResidentKilobytes();
        if (m_line.report) std::printf("%s\n", m_report.toJson().c_str());
        std::fflush(stdout);
        NativeEntries::quit();
        return code;
    }

    const CommandLine& m_line;
    Script m_script;
    NativeEntriesInput m_botInput;
    std::optional<Autoplay> m_autoplay;
    std::vector<long> m_contextLosses;
    std::size_t m_nextLoss = 0;
    int m_runsPrinted = 0;
    bool m_wasRunStarted = false;
    RunReport m_report;
};

}  // namespace

int main(int argc, char** argv) {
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
    if (!screenshotWritable(line.screenshotFile, error)) return fail(error, EXIT_BAD_START);
    const std::string assets = findAssets();
    if (assets.empty()) return fail("the game's assets are missing (no assets directory beside the program)");
    fs::path dataDirectory;
    if (!prepareDataDirectory(line, dataDirectory, error)) return fail(error, EXIT_BAD_START);

    engine::FileUtils::getInstance().setSearchPaths({assets});
    engine::FileUtils::getInstance().setWritablePath(dataDirectory.string());
    if (!line.language.empty()) engine::Device::setLanguage(line.language);
    if (line.seed) srand48(*line.seed);
    DesktopHost host(dataDirectory);
    Host::setInstance(&host);
    SandboxStore store(host);
    store.queryInventory();
    GameStatus::p_isDebug = line.debugStart;

    engine::VirtualClock virtualClock;
    if (line.headless) engine::Clock::setTimeSource(&virtualClock);
    std::unique_ptr<engine::SdlMixerAudioPlayer> mixer;
    std::unique_ptr<AssetAudioPlayer> audio;
    std::unique_ptr<EffectPoolAudioPlayer> player;
    if (!line.headless && (mixer = engine::SdlMixerAudioPlayer::create())) {
        audio = std::make_unique<AssetAudioPlayer>(*mixer);
        player = std::make_unique<EffectPoolAudioPlayer>(*audio, getDeviceModel());
        engine::AudioPlayer::setInstance(player.get());
    }
    std::unique_ptr<Surface> surface = openSurface(line);
    if (!surface)
        return fail(line.headless ? "no offscreen GL ES 2 context" : "no window with a GL ES 2 context");

    const int code = Session(line, std::move(script)).run(*surface);
    engine::AudioPlayer::setInstance(nullptr);
    engine::Clock::setTimeSource(nullptr);
    Host::setInstance(nullptr);
    return code;
}
