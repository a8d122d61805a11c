// Loads bytes as the strings file of the player's language and asks for texts the way labels do:
// every answer is a text, never null, and the same text on every request.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "Invariant.h"
#include "ScratchDirectory.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "resources/LocalizationManager.h"

namespace {

const char* const KEYS[] = {"crystal", "armor", "meter", "quest_1_1_1", "", "missing_key", nullptr};

const ScratchDirectory& assetRoot() {
    static const ScratchDirectory scratch;
    static const bool prepared = [] {
        std::filesystem::create_directories(scratch.path() / LocalizationManager::LOCALE_DIRS[0]);
        engine::FileUtils::getInstance().setSearchPaths({scratch.path().string()});
        engine::Device::setLanguage("en");
        return true;
    }();
    (void)prepared;
    return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDirectory& root = assetRoot();
    root.writeFile(std::filesystem::path(LocalizationManager::LOCALE_DIRS[0]) / "strings.xml", data, size);
    LocalizationManager& texts = *LocalizationManager::getInstance();
    texts.reset();
    for (const char* key : KEYS) {
        const char* text = texts.getLocalizedString(key);
        if (!text) violated("a text is never null");
        if (std::strcmp(texts.getLocalizedString(key), text) != 0)
            violated("a text does not change once read");
    }
    if (texts.getLocalizationType() != LocalizationManager::ENGLISH)
        violated("the chosen language is the one set");
    return 0;
}
