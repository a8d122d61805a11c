#include "resources/CoreAssets.h"

#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PropertyList.h"
#include "resources/AssetCatalog.h"
#include "resources/ResourceName.h"

namespace {

namespace images = ResourceName::Image;

bool decodes(const char* image) {
    const engine::FileData file = engine::FileUtils::getInstance().getFileData(image);
    std::string error;
    return file.ok() && engine::decodeImage(file.bytes, error).has_value();
}

bool parsesAsSheet(const char* plist) {
    const engine::FileData file = engine::FileUtils::getInstance().getFileData(plist);
    std::string error;
    const auto sheet =
        file.ok() ? engine::parsePropertyList(std::string(file.bytes.begin(), file.bytes.end()), error)
                  : std::nullopt;
    const engine::PlistValue* frames = sheet ? sheet->find("frames") : nullptr;
    return frames && frames->isDict();
}

}  // namespace

std::string firstDamagedCoreAsset() {
    const char* const sheets[][2] = {
        {images::Cover::COVER_PLIST, images::Cover::COVER},
        {images::Shared::SHARED_PLIST, images::Shared::SHARED},
        {images::Game::GAME_01_PLIST, images::Game::GAME_01},
        {images::Game::GAME_02_PLIST, images::Game::GAME_02},
        {images::Game::GAME_03_PLIST, images::Game::GAME_03},
        {images::Game::GAME_04_PLIST, images::Game::GAME_04},
    };
    for (const auto& [plist, texture] : sheets) {
        if (!parsesAsSheet(plist)) return plist;
        if (!decodes(texture)) return texture;
    }
    std::vector<const char*> pictures = {images::Cover::COVER_BACKGROUND_01,
                                         images::Cover::COVER_BACKGROUND_02};
    for (const AssetCatalog::DigitStrip& strip : AssetCatalog::digitStrips()) pictures.push_back(strip.image);
    for (const char* picture : pictures)
        if (!decodes(picture)) return picture;
    return {};
}
