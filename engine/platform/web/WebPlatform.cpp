#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/phone/PhoneFontTable.h"
#include "engine/platform/web/OpenALAudioPlayer.h"
#include "engine/platform/web/WebFileSystem.h"

namespace engine {

// The web host opens its canvas itself.
void startPlatform() {}

std::unique_ptr<AudioPlayer> createPlatformAudioPlayer() { return OpenALAudioPlayer::create(); }

// The page has no font files but those packed with it: the faces the desktop's system names lead to.
FontLocator& platformFontLocator() {
    static PhoneFontTable table(WEB_FONT_DIRECTORY,
                                {{"LiberationSans-Regular.ttf"},
                                 {"LiberationSans-Bold.ttf", "LiberationSans-Regular.ttf"},
                                 {"WenQuanYiMicroHei.ttc"}});
    return table;
}

// The assets are files of the page's own file system, packed with it.
bool platformStoresAssets() { return false; }

FileData readPlatformAsset(const std::string& name) { return {{}, "no asset store: " + name}; }

unsigned int platformDecodingThreads() { return 0; }

}  // namespace engine
