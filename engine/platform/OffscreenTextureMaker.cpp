/*
 * Makes a cleared RGBA texture on a worker thread and hands its storage to the caller's GL context
 * through an EGL image. start launches the thread, which runs makeImage in a private context
 * without a surface; take joins it, attaches the image to a new texture and destroys the image.
 * The worker writes m_image and the other methods read it only once the thread is joined, so it
 * needs no lock. After take, the object is ready for another start.
 */
#include "engine/platform/OffscreenTextureMaker.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <malloc.h>

#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/TextureFramebuffer.h"

namespace engine {

namespace {

struct ImageEntries {
    PFNEGLCREATEIMAGEKHRPROC create = nullptr;
    PFNEGLDESTROYIMAGEKHRPROC destroy = nullptr;
    PFNGLEGLIMAGETARGETTEXTURE2DOESPROC target = nullptr;
};

// The lookup runs once, on the first call; initialising a local static is thread-safe, and both
// the worker and the taking thread come through here.
const ImageEntries& imageEntries() {
    static const ImageEntries entries{
        reinterpret_cast<PFNEGLCREATEIMAGEKHRPROC>(eglGetProcAddress("eglCreateImageKHR")),
        reinterpret_cast<PFNEGLDESTROYIMAGEKHRPROC>(eglGetProcAddress("eglDestroyImageKHR")),
        reinterpret_cast<PFNGLEGLIMAGETARGETTEXTURE2DOESPROC>(
            eglGetProcAddress("glEGLImageTargetTexture2DOES"))};
    return entries;
}

bool hasEglExtension(EGLDisplay display, const char* name) {
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    return extensions && std::strstr(extensions, name);
}

// GL ES leaves a new texture's pixels undefined: drawn clear, the driver's threads sharing the work.
// False when it cannot be drawn to.
bool clear(GLuint texture) {
    const TextureFramebuffer framebuffer(texture);
    if (framebuffer.isComplete()) framebuffer.clear();
    return framebuffer.isComplete();
}

}  // namespace

// The extension strings are checked as well as the pointers, because eglGetProcAddress may return
// a non-null address for a function the display does not support.
std::unique_ptr<OffscreenTextureMaker> OffscreenTextureMaker::create(void* display, void* config) {
    const ImageEntries& entries = imageEntries();
    if (!entries.create || !entries.destroy || !entries.target ||
        !hasEglExtension(display, "EGL_KHR_gl_texture_2D_image") ||
        !hasEglExtension(display, "EGL_KHR_surfaceless_context"))
        return nullptr;
    return std::unique_ptr<OffscreenTextureMaker>(new OffscreenTextureMaker(display, config));
}

OffscreenTextureMaker::~OffscreenTextureMaker() {
    // The worker writes to this object, and destroying a std::thread that is still joinable ends
    // the process, so an untaken texture is waited for and its image destroyed.
    if (m_thread.joinable()) m_thread.join();
    destroyImage();
}

bool OffscreenTextureMaker::start(int width, int height) {
    // One texture at a time: refused until take has collected the last one. joinable is tested
    // first, so m_image is not read while the worker may be writing it.
    if (m_thread.joinable() || m_image || width <= 0 || height <= 0) return false;
    m_thread = std::thread([this, width, height] { m_image = makeImage(width, height); });
    return true;
}

void* OffscreenTextureMaker::makeImage(int width, int height) const {
    // The bound API and the current context are state of each thread, so the worker sets up its
    // own.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) return nullptr;
    EGLImageKHR image = EGL_NO_IMAGE_KHR;
    if (eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Complete without mipmaps, as an image of it must be.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        const bool cleared = clear(texture);
        const EGLint level[] = {EGL_GL_TEXTURE_LEVEL_KHR, 0, EGL_NONE};
        // Any GL error since this context was made leaves the image null, which take reports as a
        // failure.
        if (cleared && glGetError() == GL_NO_ERROR)
            image = imageEntries().create(
                m_display, context, EGL_GL_TEXTURE_2D_KHR,
                reinterpret_cast<EGLClientBuffer>(static_cast<std::uintptr_t>(texture)), level);
        // The other context reads what this one wrote.
        glFinish();
        // Deletes only this context's name for the texture; the EGL image keeps the storage alive
        // until take attaches it.
        glDeleteTextures(1, &texture);
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(m_display, context);
    eglReleaseThread();
    // What the context held stays in this thread's heap, which no other thread allocates from.
    malloc_trim(0);
    return image == EGL_NO_IMAGE_KHR ? nullptr : image;
}

// Needs the receiving context current on the calling thread. Blocks until the worker is done, and
// returns 0 when nothing was started or the making failed. On success the new texture is left
// bound to GL_TEXTURE_2D and belongs to the caller.
unsigned int OffscreenTextureMaker::take() {
    if (!m_thread.joinable()) return 0;
    m_thread.join();
    if (!m_image) {
        log(LogPriority::WARN, LogTag::PLATFORM, "no texture could be made on another context");
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    imageEntries().target(GL_TEXTURE_2D, static_cast<GLeglImageOES>(m_image));
    // The texture holds the storage; the image is no longer needed.
    destroyImage();
    if (glGetError() == GL_NO_ERROR) return texture;
    glDeleteTextures(1, &texture);
    log(LogPriority::WARN, LogTag::PLATFORM, "a texture made on another context could not be taken");
    return 0;
}

// Clearing the pointer lets start accept the next request and makes a second call harmless.
void OffscreenTextureMaker::destroyImage() {
    if (m_image) imageEntries().destroy(m_display, m_image);
    m_image = nullptr;
}

}  // namespace engine
