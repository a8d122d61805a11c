/*
 * Hands out one shared texture per file path and lets the slow decoding happen ahead on other
 * threads. A path decoded ahead waits in m_decoding until addImage() moves it to m_textures or, if
 * it failed, to m_unloadable. File reading, the maps and the textures stay with the calling
 * thread; the workers see only the DecodingImage objects passed through the DecodingThreads queue.
 * Paths in m_later are worked off a few at a time by addArrivedImages(), which ends in addImage()
 * as well.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TexturePages.h"

namespace engine {

// A file read on the GL thread, decoded on another; `done` and the results are guarded by the
// decoding threads' mutex until done.
struct DecodingImage {
    std::string path;
    FileData file;
    std::optional<Image> image;
    std::string error;
    bool done = false;

    void decode() {
        image = decodeImageFile(path, file, error);
        // The encoded bytes are let go at once, as the decoded picture may wait long for its
        // texture.
        file = {};
    }
};

namespace {

// Started on first use and never stopped: at exit a thread may be in the middle of a picture that
// nobody will need, and nothing waits for it. The threads touch only the images handed to them.
class DecodingThreads {
  public:
    static DecodingThreads& get() {
        static auto* threads = new DecodingThreads();
        return *threads;
    }

    void submit(std::shared_ptr<DecodingImage> image) {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(image));
        const unsigned int wanted = std::min(platformDecodingThreads(), TextureCache::MAX_DECODING_THREADS);
        // Queued and busy pictures together say how many threads have work. With 1 started and
        // busy, a new picture makes 1 + 1 = 2 and a second thread starts; were the first idle, the
        // sum would be 1 and it would take the picture itself. With 0 wanted no thread starts, and
        // wait() does the decoding.
        if (m_started < std::min<std::size_t>(wanted, m_queue.size() + m_busy)) {
            ++m_started;
            std::thread([this] { work(); }).detach();
        }
        m_queued.notify_one();
    }

    // A picture no thread has begun is taken back and decoded by the caller, so that what a screen
    // waits for never queues behind what it does not need yet.
    void wait(const std::shared_ptr<DecodingImage>& image) {
        std::unique_lock lock(m_mutex);
        if (const auto queued = std::find(m_queue.begin(), m_queue.end(), image); queued != m_queue.end()) {
            m_queue.erase(queued);
            // Off the queue no worker can take it, so it is decoded without the lock and the
            // others go on meanwhile.
            lock.unlock();
            image->decode();
            lock.lock();
            image->done = true;
            return;
        }
        m_finished.wait(lock, [&] { return image->done; });
    }

  private:
    DecodingThreads() = default;

    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // The queue is checked again on waking, since wait() may have taken the picture back
            // in between.
            m_queued.wait(lock, [&] { return !m_queue.empty(); });
            std::shared_ptr<DecodingImage> image = std::move(m_queue.front());
            m_queue.pop_front();
            ++m_busy;
            lock.unlock();
            image->decode();
            lock.lock();
            --m_busy;
            image->done = true;
            m_finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_finished;
    std::deque<std::shared_ptr<DecodingImage>> m_queue;
    std::size_t m_started = 0;
    std::size_t m_busy = 0;
};

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    if (m_unloadable.count(path)) return nullptr;
    auto* texture = new Texture2D();
    const auto decoding = m_decoding.find(path);
    if (decoding == m_decoding.end()) {
        if (!texture->initWithFile(path, drawnArea(path))) {
            m_unloadable.insert(path);
            texture->release();
            return nullptr;
        }
    } else {
        // This copy keeps the pixels alive once the entry is erased, until the texture is made.
        const std::shared_ptr<DecodingImage> decoded = decoding->second;
        m_decoding.erase(decoding);
        DecodingThreads::get().wait(decoded);
        if (!decoded->image) {
            log(LogPriority::ERROR, LogTag::RENDER, "%s", decoded->error.c_str());
            m_unloadable.insert(path);
            texture->release();
            return nullptr;
        }
        texture->initWithDecodedFile(path, *decoded->image, drawnArea(path));
    }
    m_textures[path] = texture;
    return texture;
}

void TextureCache::decodeInBackground(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (!getTextureForKey(path) && !m_decoding.count(path) && !m_unloadable.count(path))
            m_decoding[path] = submit(path);
}

std::shared_ptr<DecodingImage> TextureCache::submit(const std::string& path) {
    auto decoding = std::make_shared<DecodingImage>();
    decoding->path = path;
    decoding->file = FileUtils::getInstance().getFileData(path);
    DecodingThreads::get().submit(decoding);
    return decoding;
}

bool TextureCache::waitForDecodedImage(const std::string& path) {
    if (getTextureForKey(path)) return true;
    if (m_unloadable.count(path)) return false;
    decodeInBackground({path});
    // The entry is there: the path is neither cached nor unloadable, so decodeInBackground() made
    // one or found one.
    const std::shared_ptr<DecodingImage>& decoding = m_decoding.at(path);
    DecodingThreads::get().wait(decoding);
    return decoding->image.has_value();
}

// Pictures still queued are decoded all the same, as the queue holds its own references; asked for
// again, their files are read anew.
void TextureCache::discardDecodedImages() { m_decoding.clear(); }

void TextureCache::preloadImages(const std::vector<std::string>& paths) {
    // All are handed out before the first wait, so that they can decode side by side.
    decodeInBackground(paths);
    for (const std::string& path : paths)
        if (waitForDecodedImage(path)) addImage(path);
}

void TextureCache::addImagesLater(const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        if (!getTextureForKey(path) && std::find(m_later.begin(), m_later.end(), path) == m_later.end())
            m_later.push_back(path);
}

bool TextureCache::addArrivedImages() {
    if (m_later.empty()) return false;
    std::size_t pixels = 0;
    while (!m_later.empty()) {
        // This one and the next: decoded further ahead, the pictures would all be held at once.
        decodeInBackground({m_later.begin(), m_later.begin() + std::min<std::size_t>(m_later.size(), 2)});
        // Null for a file cached meanwhile or one that failed: it counts as 0 pixels, and
        // addImage() below settles it.
        const Image* next = decodedImage(m_later.front());
        const std::size_t size =
            next ? static_cast<std::size_t>(next->width) * static_cast<std::size_t>(next->height) : 0;
        // Two pictures of 512 x 512 make exactly 524288 and go together; a third waits. A larger
        // one goes alone, since size never holds back the first.
        if (pixels > 0 && pixels + size > LATER_PIXELS_PER_CALL) break;
        if (next && TexturePages::getInstance().needsNewPage(*next)) {
            // A page is a call's whole work: the picture stays in front for a later call, and if
            // pixels were already counted in this one the page waits too.
            if (pixels == 0) TexturePages::getInstance().addPageFor(*next);
            break;
        }
        pixels += size;
        // The path is a reference into m_later, so it is popped only afterwards.
        addImage(m_later.front());
        m_later.pop_front();
    }
    return true;
}

// The result points into the m_decoding entry, so it holds only until addImage() or
// discardDecodedImages() removes that.
const Image* TextureCache::decodedImage(const std::string& path) {
    if (getTextureForKey(path) || !waitForDecodedImage(path)) return nullptr;
    return &*m_decoding.at(path)->image;
}

void TextureCache::setDrawnArea(const std::string& path, const PixelArea& area) {
    m_drawnAreas[path] = m_drawnAreas[path].united(area);
}

PixelArea TextureCache::drawnArea(const std::string& path) const {
    const auto found = m_drawnAreas.find(path);
    return found == m_drawnAreas.end() ? PixelArea{} : found->second;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto found = m_textures.find(path);
    return found == m_textures.end() ? nullptr : found->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            it->second->release();
            m_textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto found = m_textures.find(path);
    if (found == m_textures.end()) return;
    found->second->release();
    m_textures.erase(found);
}

void TextureCache::removeAllTextures() {
    for (auto& [path, texture] : m_textures) texture->release();
    m_textures.clear();
    m_later.clear();
    // Forgetting the failures lets those files be tried again; the drawn areas have to be given
    // anew.
    m_unloadable.clear();
    m_drawnAreas.clear();
    discardDecodedImages();
}

void TextureCache::reloadAllTextures() { Texture2D::reloadAllLiveTextures(); }

}  // namespace engine
