#include "resources/GlobalSheets.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "resources/AssetCatalog.h"
#include "resources/ResourceManager.h"
#include "resources/ResourceName.h"

namespace {

namespace shared = ResourceName::Image::Shared;
namespace run = ResourceName::Image::Game;

// Property list and texture; the shared sheet first.
const char* const SHEETS[][2] = {
    {shared::SHARED_PLIST, shared::SHARED},
    {run::GAME_MONSTER_01_PLIST, run::GAME_MONSTER_01},
    {run::GAME_MONSTER_02_PLIST, run::GAME_MONSTER_02},
    {run::GAME_MONSTER_03_PLIST, run::GAME_MONSTER_03},
    {run::GAME_MONSTER_04_PLIST, run::GAME_MONSTER_04},
    {run::GAME_MONSTER_05_PLIST, run::GAME_MONSTER_05},
    {run::GAME_MONSTER_06_PLIST, run::GAME_MONSTER_06},
    {run::GAME_MONSTER_07_PLIST, run::GAME_MONSTER_07},
    {run::GAME_MONSTER_08_PLIST, run::GAME_MONSTER_08},
    {run::GAME_01_PLIST, run::GAME_01},
    {run::GAME_02_PLIST, run::GAME_02},
    {run::GAME_03_PLIST, run::GAME_03},
    {run::GAME_04_PLIST, run::GAME_04},
};

}  // namespace

void loadGlobalSheets() {
    std::vector<std::string> textures;
    for (const auto& sheet : SHEETS) textures.emplace_back(sheet[1]);
    engine::TextureCache::getInstance().preloadImages(textures);
    for (const auto& sheet : SHEETS)
        ResourceManager::getInstance()->loadPlist(nullptr, sheet[0], sheet[1], true);
}

void loadGlobalSheetsInBackground() {
    ResourceManager& resources = *ResourceManager::getInstance();
    resources.loadPlist(nullptr, SHEETS[0][0], SHEETS[0][1], true);
    for (std::size_t i = 1; i < std::size(SHEETS); ++i)
        resources.loadPlistLater(nullptr, SHEETS[i][0], SHEETS[i][1], true);
    // Then the run's scenery, so that the screen the title leads to is not built from files decoded
    // and uploaded in its first frame. It stays as the sheets do: let go while the store or the
    // equipment is shown, it would be decoded again in the first frame of the next run.
    const std::vector<const char*>& scenery = AssetCatalog::runScenery();
    for (const char* picture : scenery) resources.addGlobalTexture(picture);
    engine::TextureCache::getInstance().addImagesLater({scenery.begin(), scenery.end()});
}
