#pragma once

#include <memory>
#include <thread>

#include "engine/render/TextureMaker.h"

namespace engine {

// Makes the texture on a thread of its own, in a context of its own on the same EGL display (not
// sharing objects: a shared context would hold the objects' lock for the whole making, and every
// upload of the frames meanwhile would wait), and hands its storage over as an EGL image.
class OffscreenTextureMaker : public TextureMaker {
  public:
    // Null when the display cannot hand textures over (no EGL images of GL textures, or no context
    // without a surface).
    static std::unique_ptr<OffscreenTextureMaker> create(void* display, void* config);
    ~OffscreenTextureMaker() override;
    OffscreenTextureMaker(const OffscreenTextureMaker&) = delete;
    OffscreenTextureMaker& operator=(const OffscreenTextureMaker&) = delete;

    bool start(int width, int height) override;
    unsigned int take() override;

  private:
    OffscreenTextureMaker(void* display, void* config) : m_display(display), m_config(config) {}
    // On the thread: the texture, cleared, as an EGL image; null when it could not be made.
    void* makeImage(int width, int height) const;
    void destroyImage();

    void* m_display;
    void* m_config;
    std::thread m_thread;
    void* m_image = nullptr;
};

}  // namespace engine
