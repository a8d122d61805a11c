#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Texture2D;
struct DecodingImage;

// Textures by file path, loaded once and shared. The cache holds one reference to each. Files can be
// decoded ahead on a few threads; their pixels wait here until a texture is made of them, on the GL
// thread, by whatever asks for the file first.
class TextureCache {
  public:
    // Enough to overlap the sheets of a screen without crowding a phone's cores.
    static constexpr unsigned int MAX_DECODING_THREADS = 4;

    static TextureCache& getInstance();
    ~TextureCache();

    // The cached texture, or a newly loaded one (from pixels decoded ahead when there are some);
    // null if the file is missing or cannot be decoded, with one logged line the first time: such a
    // file is not tried again until removeAllTextures.
    Texture2D* addImage(const std::string& path);
    // Reads the files neither cached nor decoding yet, here, and decodes them on other threads.
    void decodeInBackground(const std::vector<std::string>& paths);
    // Waits until the file's pixels are decoded and held for addImage, decoding them here if no
    // thread has begun; false if it is missing or cannot be decoded (left for addImage to report).
    bool waitForDecodedImage(const std::string& path);
    // Lets go of every file decoded ahead that no texture was made of yet.
    void discardDecodedImages();
    // Decodes the files not cached yet on a few threads at once, then makes their textures here, on
    // the GL thread, in the order given. A file that does not load is left for addImage to report.
    void preloadImages(const std::vector<std::string>& paths);
    // Files a later screen needs, made into textures between frames by addArrivedImages, so that the
    // screen does not decode and upload them all in the frame it is built in.
    void addImagesLater(const std::vector<std::string>& paths);
    // Between frames: makes the next later files into textures (addImage), in their order, as many as
    // fit in LATER_PIXELS_PER_CALL (one at least), each decoded on another thread while the one before
    // is made, waited for if need be; a file that needs a new texture page has the page made in a
    // call of its own. False when no file waits.
    bool addArrivedImages();
    // About what a frame can upload beside its own drawing: one 1024 x 512 picture, or several small.
    static constexpr std::size_t LATER_PIXELS_PER_CALL = 1024 * 512;
    // The file is drawn only within that area (a sheet's frames; areas given for it add up): its
    // texture, when made from then on, may keep only that part on a page.
    void setDrawnArea(const std::string& path, const PixelArea& area);
    Texture2D* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // After a GL context loss: every texture alive in the process gets a new GL texture of the
    // current context, cached or not (label textures too).
    void reloadAllTextures();
    std::size_t size() const { return m_textures.size(); }

  private:
    TextureCache() = default;
    std::shared_ptr<DecodingImage> submit(const std::string& path);
    // The file's pixels once decoded (waiting for them); null for one cached or that does not decode.
    const Image* decodedImage(const std::string& path);

    PixelArea drawnArea(const std::string& path) const;

    std::map<std::string, Texture2D*> m_textures;
    std::map<std::string, PixelArea> m_drawnAreas;
    std::map<std::string, std::shared_ptr<DecodingImage>> m_decoding;
    std::set<std::string> m_unloadable;
    std::deque<std::string> m_later;
};

}  // namespace engine
