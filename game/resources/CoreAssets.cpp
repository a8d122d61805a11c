/*
 * Checks at launch that the files of the first screens are whole, and gets their pictures decoded
 * on other threads meanwhile. firstDamagedCoreAsset() queues the work through
 * startDecodingCoreAssets(), then checkCoreAssets() walks the same table and picture list, waiting
 * for each result. The texture cache holds the state between the two steps; here there are only
 * the constant table and lists built on demand.
 */
#include "resources/CoreAssets.h"

#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "resources/AssetCatalog.h"
#include "resources/ResourceName.h"

namespace {

namespace images = ResourceName::Image;

struct CoreSheet {
    const char* plist;
    const char* texture;
    // The title shows it: its picture is decoded now and kept for the texture cache. The others
    // are only checked; their pictures are decoded after the first frame, as their sheets arrive.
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

// Both the queueing and the checking call this, so a picture added here is decoded in the
// background and also waited for.
std::vector<std::string> standalonePictures() {
    std::vector<std::string> pictures = {images::Cover::COVER_BACKGROUND_01,
                                         images::Cover::COVER_BACKGROUND_02};
    for (const AssetCatalog::DigitStrip& strip : AssetCatalog::digitStrips())
        pictures.emplace_back(strip.image);
    return pictures;
}

// A list passes only if the file reads, parses and has a dictionary under "frames"; an empty
// dictionary passes too. The parser's error text is dropped, as callers report just the file name.
bool parsesAsSheet(const char* plist) {
    const engine::FileData file = engine::FileUtils::getInstance().getFileData(plist);
    std::string error;
    const auto sheet =
        file.ok() ? engine::parsePropertyList(std::string(file.bytes.begin(), file.bytes.end()), error)
                  : std::nullopt;
    const engine::PlistValue* frames = sheet ? sheet->find("frames") : nullptr;
    return frames && frames->isDict();
}

std::string checkCoreAssets() {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    for (const CoreSheet& sheet : SHEETS) {
        // The property list is tested before its picture, so if both are damaged the list is
        // named.
        if (!parsesAsSheet(sheet.plist)) return sheet.plist;
        const bool whole = sheet.shownByTitle ? textures.waitForDecodedImage(sheet.texture)
                                              : textures.waitForCheckedImage(sheet.texture);
        if (!whole) return sheet.texture;
    }
    for (const std::string& picture : standalonePictures())
        if (!textures.waitForDecodedImage(picture)) return picture;
    return {};
}

}  // namespace

void startDecodingCoreAssets() {
    std::vector<std::string> shown, checked;
    for (const CoreSheet& sheet : SHEETS) (sheet.shownByTitle ? shown : checked).emplace_back(sheet.texture);
    for (const std::string& picture : standalonePictures()) shown.push_back(picture);
    // What the first frame waits for goes to the threads first.
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // The title's two sheets, its backgrounds and the digit strips go in this batch; the four run
    // sheets follow in the next.
    textures.decodeInBackground(shown);
    textures.checkInBackground(checked);
}

std::string firstDamagedCoreAsset() {
    startDecodingCoreAssets();
    const std::string damaged = checkCoreAssets();
    // Only a failed check lets the pictures go; after a good one they must stay, or the title
    // would have to decode them again.
    if (!damaged.empty()) engine::TextureCache::getInstance().discardDecodedImages();
    return damaged;
}
