/*
 * Runs OpenGL ES 2 without a window, drawing into an EGL pbuffer whose pixels can be read back or
 * saved as PNG. create goes through openDisplay, createContext, createSurface and makeCurrent,
 * each relying on what the one before it stored. The contexts share a display through a
 * process-wide count, which openDisplay raises and the destructor lowers. destroyContext takes
 * down the context but not the display, so simulateContextLoss can build a new context on the same
 * one.
 */
#include "engine/platform/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/GLContextGeneration.h"
#include "engine/render/GLRenderer.h"

namespace engine {

namespace {

EGLDisplay platformDisplay(EGLenum platform, void* nativeDisplay) {
    // An extension function, so it is looked up at run time; without it the caller gets
    // EGL_NO_DISPLAY, which initialise turns into a failure.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return EGL_NO_DISPLAY;
    return getPlatformDisplay(platform, nativeDisplay, nullptr);
}

EGLDisplay firstDeviceDisplay() {
    auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    if (!queryDevices) return EGL_NO_DISPLAY;
    EGLDeviceEXT device = nullptr;
    EGLint count = 0;
    if (!queryDevices(1, &device, &count) || count < 1) return EGL_NO_DISPLAY;
    return platformDisplay(EGL_PLATFORM_DEVICE_EXT, device);
}

bool initialise(EGLDisplay display) {
    EGLint major = 0, minor = 0;
    return display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor);
}

// EGL_KHR_fence_sync, where the display has it.
struct FenceSync {
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
    PFNEGLGETSYNCATTRIBKHRPROC attribute = nullptr;

    // A display without the extension leaves the pointers null. available() asks for all four, so
    // a partial set counts as none.
    explicit FenceSync(EGLDisplay display) {
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        if (!extensions || !std::strstr(extensions, "EGL_KHR_fence_sync")) return;
        create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
        wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
        destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        attribute = reinterpret_cast<PFNEGLGETSYNCATTRIBKHRPROC>(eglGetProcAddress("eglGetSyncAttribKHR"));
    }
    bool available() const { return create && wait && destroy && attribute; }
};

// Looked up once, on the display of the first call; later calls return the same functions.
const FenceSync& fenceSync(EGLDisplay display) {
    static const FenceSync sync(display);
    return sync;
}

std::vector<std::string> loadedDriDrivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(found)->push_back(name);
            // Zero keeps the iteration going; any other value would stop it at this library.
            return 0;
        },
        &drivers);
    return drivers;
}

// Mesa unloads its driver when the display is terminated, and what the driver allocated once at load
// would be lost with it; kept loaded, a later display finds it as it was.
void keepDriversLoaded() {
    for (const std::string& driver : loadedDriDrivers()) {
        // RTLD_NOLOAD opens the driver only if it is already in memory, and RTLD_NODELETE marks it
        // to stay there. The mark outlasts the handle, so dlclose just gives back the reference
        // taken here.
        if (void* handle = dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(handle);
    }
}

// EGL hands every caller the same display and does not count its eglInitialize calls, so the
// contexts of the process count its users themselves. The count outlives static destruction, when
// a context held by a static may still go.
std::mutex g_displayUsersMutex;

std::map<EGLDisplay, int>& displayUsers() {
    static auto* users = new std::map<EGLDisplay, int>();
    return *users;
}

// Call once for each display initialised, and pair it with one releaseDisplay. A display not yet
// in the map starts from 0.
void useDisplay(EGLDisplay display) {
    std::lock_guard lock(g_displayUsersMutex);
    ++displayUsers()[display];
}

// The last user terminates the display, which joins the driver's worker threads: none is left
// running when the process exits.
void releaseDisplay(EGLDisplay display) {
    std::lock_guard lock(g_displayUsersMutex);
    // With two contexts the first release leaves 1 and returns; the second reaches 0 and
    // terminates. The lock is held through eglTerminate, so no other context can join the count
    // midway.
    if (--displayUsers()[display] > 0) return;
    displayUsers().erase(display);
    eglTerminate(display);
    eglReleaseThread();
}

}  // namespace

std::unique_ptr<HeadlessContext> HeadlessContext::create(int width, int height) {
    std::unique_ptr<HeadlessContext> context(new HeadlessContext());
    context->m_width = width;
    context->m_height = height;
    if (width <= 0 || height <= 0) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "headless context: bad size %dx%d", width, height);
        return nullptr;
    }
    // The first step that fails ends the chain, and the unique_ptr then destroys the half-built
    // context, whose destructor undoes the steps that were done.
    if (!context->openDisplay() || !context->createContext() || !context->createSurface() ||
        !context->makeCurrent()) {
        return nullptr;
    }
    return context;
}

HeadlessContext::~HeadlessContext() {
    // The surface and context go first, while the display they belong to is still initialised.
    destroyContext();
    if (m_display) releaseDisplay(m_display);
}

bool HeadlessContext::openDisplay() {
    EGLDisplay display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY);
    // Mesa's surfaceless platform is tried first, then the first EGL device. Initialising is the
    // real test, since a display handle alone does not prove that it works.
    if (!initialise(display)) display = firstDeviceDisplay();
    if (!initialise(display)) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "headless context: no EGL display (error 0x%x)",
            eglGetError());
        return false;
    }
    // Must follow a successful eglInitialize, when the driver is in memory to be found. The
    // display is counted before m_display is set, so a failure further down is still balanced by
    // the destructor.
    keepDriversLoaded();
    useDisplay(display);
    m_display = display;
    // The pbuffer bit is needed because createSurface makes a pbuffer. The colour sizes are
    // minimums, not exact matches.
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    if (!eglChooseConfig(m_display, attributes, &m_config, 1, &count) || count < 1) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "headless context: no RGBA8 GL ES 2 pbuffer config");
        return false;
    }
    // eglCreateContext makes a context for the API bound on the calling thread, so this has to
    // come before createContext.
    return eglBindAPI(EGL_OPENGL_ES_API);
}

bool HeadlessContext::createContext() {
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, attributes);
    if (m_context == EGL_NO_CONTEXT) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "headless context: eglCreateContext failed (0x%x)",
            eglGetError());
        m_context = nullptr;
        return false;
    }
    return true;
}

bool HeadlessContext::createSurface() {
    const EGLint attributes[] = {EGL_WIDTH, m_width, EGL_HEIGHT, m_height, EGL_NONE};
    m_surface = eglCreatePbufferSurface(m_display, m_config, attributes);
    if (m_surface == EGL_NO_SURFACE) {
        log(LogPriority::ERROR, LogTag::PLATFORM, "headless context: pbuffer %dx%d failed (0x%x)", m_width,
            m_height, eglGetError());
        m_surface = nullptr;
        return false;
    }
    return true;
}

void HeadlessContext::destroyContext() {
    if (!m_display) return;
    // The order matters: the fence is dropped first, then the context is released from the thread,
    // because EGL puts off destroying a surface or context that is still current. The pointers are
    // cleared so that a later call, such as the destructor's after a failed simulateContextLoss,
    // does not destroy them twice.
    forgetFrameInFlight();
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_surface) eglDestroySurface(m_display, m_surface);
    if (m_context) eglDestroyContext(m_display, m_context);
    m_surface = m_context = nullptr;
    // Advanced once the old context is gone and before simulateContextLoss makes its successor.
    advanceGLContextGeneration();
}

bool HeadlessContext::makeCurrent() {
    if (eglMakeCurrent(m_display, m_surface, m_surface, m_context)) return true;
    log(LogPriority::ERROR, LogTag::PLATFORM, "headless context: eglMakeCurrent failed (0x%x)",
        eglGetError());
    return false;
}

void HeadlessContext::endFrame() { GLRenderer::waitForGPU(); }

// Lets the GPU run one frame behind: each call fences its own frame, then waits for the fence of
// the one before. The first call waits for nothing, the second for frame 1, the third for frame 2.
// Where no fence can be made it waits as endFrame does. The context must be current, since the
// fence goes into its command stream.
void HeadlessContext::endFrameAsPhone() {
    const FenceSync& sync = fenceSync(m_display);
    if (!sync.available()) {
        GLRenderer::waitForGPU();
        return;
    }
    EGLSyncKHR fence = sync.create(m_display, EGL_SYNC_FENCE_KHR, nullptr);
    if (fence == EGL_NO_SYNC_KHR) {
        GLRenderer::waitForGPU();
        return;
    }
    // Sends the new fence to the GPU. The later wait passes no flush flag, so an unsent fence
    // might never signal.
    glFlush();
    if (m_frameFence) {
        sync.wait(m_display, m_frameFence, 0, EGL_FOREVER_KHR);
        sync.destroy(m_display, m_frameFence);
    }
    m_frameFence = fence;
}

int HeadlessContext::framesInFlight() const {
    if (!m_frameFence) return 0;
    // Starts as signalled, so a query that fails and writes nothing counts as no frame in flight.
    // The query itself does not wait.
    EGLint status = EGL_SIGNALED_KHR;
    fenceSync(m_display).attribute(m_display, m_frameFence, EGL_SYNC_STATUS_KHR, &status);
    return status == EGL_SIGNALED_KHR ? 0 : 1;
}

// Drops the fence without waiting for it. A fence exists only if the functions were found, so they
// need no check here.
void HeadlessContext::forgetFrameInFlight() {
    if (m_frameFence) fenceSync(m_display).destroy(m_display, m_frameFence);
    m_frameFence = nullptr;
}

// Replaces the surface but keeps the context, and with it the GL objects made in it. A bad size is
// refused before anything changes; if a later step fails, the old surface is already gone and the
// new size is stored.
bool HeadlessContext::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context);
    if (m_surface) eglDestroySurface(m_display, m_surface);
    m_surface = nullptr;
    m_width = width;
    m_height = height;
    return createSurface() && makeCurrent();
}

// Reads at the size last given to create or resize, which is the size of the pbuffer.
Image HeadlessContext::readPixels() const { return readFramebuffer(m_width, m_height); }

bool HeadlessContext::writePng(const std::string& path) const { return writePngFile(readPixels(), path); }

// The display stays initialised and counted; the new context shares nothing with the old, and its
// surface has the same size.
bool HeadlessContext::simulateContextLoss() {
    destroyContext();
    return createContext() && createSurface() && makeCurrent();
}

}  // namespace engine
