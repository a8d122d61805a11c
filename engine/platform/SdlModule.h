#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Window.h"

namespace engine {

// The SDL window and mixer, built into a module of their own that a program loads at run time only
// when it opens a window or plays sound: a headless run maps none of SDL's libraries. The module
// takes the engine from the program that loads it, which exports its engine symbols for that.
struct SdlModule {
    static constexpr const char* FILE_NAME = "libkorvalo_sdl.so";
    static constexpr const char* ENTRY = "korvaloSdlModule";

    // Null (with a logged reason) if SDL cannot open a window with a GL ES 2 context.
    std::unique_ptr<Window> (*openWindow)(const std::string& title, int width, int height);
    // Null (with a logged reason) only if not even SDL's dummy audio driver opens.
    std::unique_ptr<AudioPlayer> (*openMixer)();

    // Loads the module at `path`; it stays loaded for the life of the process. Null, with why in
    // `error`, if the file is missing or is not a module this program can load.
    static const SdlModule* load(const std::string& path, std::string& error);
};

}  // namespace engine
