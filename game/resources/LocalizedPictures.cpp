#include "resources/LocalizedPictures.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "resources/AssetCatalog.h"
#include "resources/LocalizationManager.h"
#include "resources/ResourceManager.h"

namespace {

constexpr const char* LOG_TAG = "korvalo.resources";

// The language the texts are shown in, which is English when the device's language could not be read.
int languageOfTexts() {
    LocalizationManager& texts = *LocalizationManager::getInstance();
    if (!texts.isLoaded()) texts.loadLocalizationMap();
    return texts.getLocalizationType();
}

}  // namespace

LocalizedPictures* LocalizedPictures::getInstance() {
    static LocalizedPictures instance;
    return &instance;
}

std::string LocalizedPictures::getPicture(const char* name) {
    const std::string english = name ? name : "";
    if (!AssetCatalog::wordPictureOf(english)) return english;
    const int type = languageOfTexts();
    if (type == LocalizationManager::ENGLISH) return english;
    if (m_triedSheets.insert(type).second && loadWordSheet(type)) m_loadedSheets.insert(type);
    if (!m_loadedSheets.count(type)) return english;
    const char* dir = LocalizationManager::LOCALE_DIRS[type];
    std::string localized = AssetCatalog::localizedFrameName(dir, english);
    if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(localized)) return localized;
    if (m_missingPictures.emplace(type, english).second)
        engine::log(engine::LogPriority::WARN, LOG_TAG, "%s has no picture %s; the English one is shown", dir,
                    english.c_str());
    return english;
}

bool LocalizedPictures::loadWordSheet(int type) {
    const char* dir = LocalizationManager::LOCALE_DIRS[type];
    const std::string plist = AssetCatalog::wordSheetPlist(dir),
                      texture = AssetCatalog::wordSheetTexture(dir);
    // Read rather than looked for, so that a phone's packed assets count too; a sheet that is there
    // but damaged has the sheet's own line besides.
    if (engine::FileUtils::getInstance().getFileData(plist).ok() &&
        ResourceManager::getInstance()->loadPlist(nullptr, plist.c_str(), texture.c_str(), true))
        return true;
    engine::log(engine::LogPriority::WARN, LOG_TAG,
                "%s has no pictures of words (%s); the English ones are shown", dir, plist.c_str());
    return false;
}

void LocalizedPictures::reset() {
    m_triedSheets.clear();
    m_loadedSheets.clear();
    m_missingPictures.clear();
}
