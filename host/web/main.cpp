// The game in a browser page: the same game and engine as the desktop's, on WebGL, in a page
// built by `make web` into build/web (index.html with its .js, .wasm and .data).
//
// What the page offers the tests that drive it (keep it, or say what changed):
// - The address's parameters are the desktop's headless options (PageParameters.h): autoplay,
//   seed=N, frames=N, lang=en|ko|zh, report, size=WxH (the canvas in pixels; the window's
//   otherwise). With frames, the game runs on the virtual clock (one frame interval a frame), one
//   frame a task of its own rather than on animation frames, which a headless browser's virtual
//   time does not advance.
// - When those frames are played and their saves are in the browser's storage,
//   window.korvaloReport holds the JSON line the desktop's --report prints (printed to the console
//   too with report), the title becomes "korvalo: done" and the last frame stays on the canvas. A page it
//   cannot start has the title "korvalo: error".
// - Every log line goes to console.log. A second tab of the game logs the line a second desktop
//   game logs for its locked data directory, and plays in memory.
// - window.korvaloSavesIdle() resolves once every save so far is in the browser's storage.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/GameStatus.h"
#include "app/Host.h"
#include "app/PlatformAudio.h"
#include "app/top/AppDelegate.h"
#include "app/top/NativeEntries.h"
#include "common/Autoplay.h"
#include "common/NativeInput.h"
#include "common/RunReport.h"
#include "common/SandboxStore.h"
#include "common/SaveMessages.h"
#include "engine/director/Clock.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebFileSystem.h"
#include "web/BrowserPage.h"
#include "web/PageParameters.h"
#include "web/WebHost.h"

namespace {

constexpr const char* CANVAS = "#canvas";

void logLine(const std::string& message) { std::printf("korvalo: %s\n", message.c_str()); }

int failToStart(const std::string& message) {
    logLine(message);
    BrowserPage::setTitle("korvalo: error");
    return EXIT_FAILURE;
}

// The saves are the browser's; this tab may write them only while it holds their lock.
XmlPreferenceStore::Access savesAccess() {
    const std::string location =
        std::string(BrowserPage::SAVES_DIRECTORY) + "/" + XmlPreferenceStore::FILE_NAME;
    if (const std::string problem = BrowserPage::savesProblem(); !problem.empty()) {
        logLine(problem + UNSAVED);
        return XmlPreferenceStore::Access::READ_ONLY;
    }
    if (!BrowserPage::holdsSavesLock()) {
        logLine(preferencesInUseMessage(location));
        return XmlPreferenceStore::Access::READ_ONLY;
    }
    return XmlPreferenceStore::Access::READ_WRITE;
}

// Everything a page's session keeps from one frame to the next.
class PageSession {
  public:
    PageSession(const PageParameters& page, std::optional<engine::VirtualClock>& clock)
        : m_page(page), m_clock(clock) {
        if (page.autoplay) m_autoplay.emplace(m_input);
    }

    bool start(std::string& problem) {
        std::optional<engine::Size> size;
        if (m_page.width)
            size = engine::Size(static_cast<float>(*m_page.width), static_cast<float>(*m_page.height));
        if (!(m_canvas = engine::WebCanvas::create(CANVAS, size, m_input))) {
            problem = "no WebGL 1 context in this browser";
            return false;
        }
        const engine::Size frame = m_canvas->getFramePixels();
        if (!NativeEntries::surfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height),
                                           &problem))
            return false;
        m_timing.emplace(*AppDelegate::getInstance()->getRenderer());
        engine::Director::getInstance().setRenderer(&*m_timing);
        m_lastFrameAt = emscripten_get_now();
        return true;
    }

    void frame() {
        const double frameStart = monotonicSeconds();
        m_canvas->pollEvents(secondsSinceLastFrame());
        if (m_canvas->takeRestoredContext()) reloadGLState();
        if (m_canvas->isContextLost()) return;
        if (m_autoplay) m_autoplay->beforeFrame();
        drawMeasuredFrame(m_report, *m_timing, frameStart, [this] { m_canvas->finishFrame(); });
        ++m_frames;
        if (engine::Director::getInstance().getSceneCount() == 0 ||
            (m_page.frames && m_frames >= *m_page.frames))
            finish();
    }

  private:
    void reloadGLState() {
        const engine::Size frame = m_canvas->getFramePixels();
        NativeEntries::surfaceCreated(static_cast<int>(frame.width), static_cast<int>(frame.height));
    }

    // Held keys tilt by the time they were held: the frame interval on the virtual clock.
    float secondsSinceLastFrame() {
        const double now = emscripten_get_now();
        const double seconds =
            m_clock ? engine::Director::getInstance().getAnimationInterval() : (now - m_lastFrameAt) / 1000.0;
        m_lastFrameAt = now;
        return static_cast<float>(seconds);
    }

    // The page keeps its last frame and its state: nothing more is drawn.
    void finish() {
        emscripten_cancel_main_loop();
        m_report.takeEndOfSession(m_autoplay ? &*m_autoplay : nullptr);
        const std::string json = m_report.toJson();
        if (m_page.report) std::printf("%s\n", json.c_str());
        BrowserPage::publishReport(json);
    }

    const PageParameters m_page;
    std::optional<engine::VirtualClock>& m_clock;
    NativeInput m_input;
    std::unique_ptr<engine::WebCanvas> m_canvas;
    std::optional<Autoplay> m_autoplay;
    std::optional<TimingRenderer> m_timing;
    RunReport m_report;
    long m_frames = 0;
    double m_lastFrameAt = 0.0;
};

void playFrame(void* session) { static_cast<PageSession*>(session)->frame(); }

}  // namespace

int main() {
    // Emscripten's C library starts with a mask of every permission, so a file made with
    // permissions of its own (the saves, written through a temporary file) could not be read back.
    umask(022);
    PageParameters page;
    std::string error;
    if (!PageParameters::parse(BrowserPage::query(), page, error)) return failToStart(error);

    engine::FileUtils::getInstance().setSearchPaths({engine::WEB_ASSET_ROOT});
    engine::FileUtils::getInstance().setWritablePath(BrowserPage::SAVES_DIRECTORY);
    if (!page.language.empty()) engine::Device::setLanguage(page.language);
    if (page.seed) srand48(*page.seed);
    // The page lives as long as its tab: the host, the store and the session are never taken down.
    auto* host = new WebHost(BrowserPage::SAVES_DIRECTORY, savesAccess(), logLine, BrowserPage::persistSaves);
    Host::setInstance(host);
    auto* store = new SandboxStore(*host, logLine);
    store->queryInventory();

    static std::optional<engine::VirtualClock> virtualClock;
    if (page.frames) engine::Clock::setTimeSource(&virtualClock.emplace());
    installPlatformAudio();
    NativeEntries::prepareAssets();
    auto* session = new PageSession(page, virtualClock);
    if (!session->start(error)) return failToStart(error);
    // A fixed run goes as fast as the page can draw, one frame a task; a player's follows the display.
    emscripten_set_main_loop_arg(playFrame, session, 0, false);
    if (page.frames) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return EXIT_SUCCESS;
}
