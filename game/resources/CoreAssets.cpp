#include "resources/CoreAssets.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "resources/AssetCatalog.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceName.h"

namespace {

namespace images = ResourceName::Image;

struct CoreSheet {
    const char* plist;
    const char* texture;
    // The title shows it: its picture is decoded now and kept for the texture cache. The others
    // are only read; their pictures are decoded after the first frame, as their sheets arrive.
    bool shownByTitle;
};

// The order decides which name is reported when several files are damaged: the first in this table
// wins.
const CoreSheet SHEETS[] = {
    {images::Cover::COVER_PLIST, images::Cover::COVER, true},
    {images::Shared::SHARED_PLIST, images::Shared::SHARED, true},
    {images::Game::GAME_01_PLIST, images::Game::GAME_01, false},
    {images::Game::GAME_02_PLIST, images::Game::GAME_02, false},
    {images::Game::GAME_03_PLIST, images::Game::GAME_03, false},
    {images::Game::GAME_04_PLIST, images::Game::GAME_04, false},
};

// Why the manifest read by startDecodingCoreAssets is missing or not whole; empty when it is whole.
std::string manifestProblem;

// Both the queueing and the checking call this, so a picture added here is decoded in the
// background and also waited for.
std::vector<std::string> standalonePictures() {
    std::vector<std::string> pictures = {images::Cover::COVER_BACKGROUND_01,
                                         images::Cover::COVER_BACKGROUND_02};
    for (const AssetCatalog::DigitStrip& strip : AssetCatalog::digitStrips())
        pictures.emplace_back(strip.image);
    return pictures;
}

// The title shows its words from the sheet of the device's language: decoded ahead too, but not
// checked, since a language without it shows the English pictures (and a picture that is missing
// decodes to nothing, silently).
std::vector<std::string> wordSheetOfTheLanguage() {
    const int type = LocalizationManager::typeForLanguage(engine::Device::getLanguage());
    if (type == LocalizationManager::ENGLISH) return {};
    return {AssetCatalog::wordSheetTexture(LocalizationManager::LOCALE_DIRS[type])};
}

// Read failures are logged here, once, with what made them fail; the caller names the file.
engine::FileData readLogged(const char* name) {
    engine::FileData file = engine::FileUtils::getInstance().getFileData(name);
    if (!file.ok()) engine::log(engine::LogPriority::ERROR, "korvalo.resources", "%s", file.error.c_str());
    return file;
}

const AssetCatalog::Sheet& catalogSheet(const char* plist) {
    const auto& sheets = AssetCatalog::sheets();
    return *std::find_if(sheets.begin(), sheets.end(),
                         [&](const AssetCatalog::Sheet& sheet) { return std::string(sheet.plist) == plist; });
}

// Whether the property list is a sheet that holds every frame the game asks of it.
bool holdsItsFrames(const char* plist) {
    const engine::FileData file = readLogged(plist);
    std::string error;
    const auto sheet =
        file.ok() ? engine::parsePropertyList(std::string(file.bytes.begin(), file.bytes.end()), error)
                  : std::nullopt;
    const engine::PlistValue* frames = sheet ? sheet->find("frames") : nullptr;
    if (!frames || !frames->isDict()) return false;
    for (const char* frame : catalogSheet(plist).frames) {
        if (!frames->find(frame)) {
            engine::log(engine::LogPriority::ERROR, "korvalo.resources", "%s has no frame %s", plist, frame);
            return false;
        }
    }
    return true;
}

std::string checkCoreAssets() {
    if (!manifestProblem.empty()) {
        engine::log(engine::LogPriority::ERROR, "korvalo.resources", "the asset manifest %s: %s",
                    engine::AssetManifest::FILE_NAME, manifestProblem.c_str());
        return engine::AssetManifest::FILE_NAME;
    }
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const CoreSheet& sheet : SHEETS) {
        if (!holdsItsFrames(sheet.plist)) return sheet.plist;
        const bool whole =
            sheet.shownByTitle ? textures.waitForDecodedImage(sheet.texture) : readLogged(sheet.texture).ok();
        if (!whole) return sheet.texture;
    }
    for (const std::string& picture : standalonePictures())
        if (!textures.waitForDecodedImage(picture)) return picture;
    return {};
}

void loadManifest() {
    std::string error;
    manifestProblem = engine::FileUtils::getInstance().loadAssetManifest(error) ? "" : error;
}

}  // namespace

void startDecodingCoreAssets() {
    loadManifest();
    std::vector<std::string> shown;
    for (const CoreSheet& sheet : SHEETS)
        if (sheet.shownByTitle) shown.emplace_back(sheet.texture);
    for (const std::string& picture : standalonePictures()) shown.push_back(picture);
    for (const std::string& picture : wordSheetOfTheLanguage()) shown.push_back(picture);
    engine::TextureCache::getInstance().decodeInBackground(shown);
}

std::string firstDamagedCoreAsset() {
    startDecodingCoreAssets();
    const std::string damaged = checkCoreAssets();
    // Only a failed check lets the pictures go; after a good one they must stay, or the title
    // would have to decode them again.
    if (!damaged.empty()) engine::TextureCache::getInstance().discardDecodedImages();
    return damaged;
}
