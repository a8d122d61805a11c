// The entry of the SDL module, which the program that loads it looks up by name.
#include "engine/audio/SdlMixerAudioPlayer.h"
#include "engine/platform/SdlModule.h"
#include "engine/platform/SdlWindow.h"

namespace {

std::unique_ptr<engine::Window> openWindow(const std::string& title, int width, int height) {
    return engine::SdlWindow::create(title, width, height);
}

std::unique_ptr<engine::AudioPlayer> openMixer() { return engine::SdlMixerAudioPlayer::create(); }

const engine::SdlModule MODULE{openWindow, openMixer};

}  // namespace

extern "C" const engine::SdlModule* korvaloSdlModule() { return &MODULE; }
