/*
 * Looks texts up in a map that is filled on the first request, from the strings file of the
 * device's language or, failing that, the English one. loadStrings finds the file and
 * readStringsFile fills the map; reset empties it, and the next request loads again.
 */
#include "resources/LocalizationManager.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"
#include "resources/StringsFile.h"

// The match is exact: a tag with a region, such as "zh-TW", counts as English.
int LocalizationManager::typeForLanguage(const std::string& language) {
    if (language == "zh") return CHINESE;
    if (language == "ko") return KOREAN;
    return ENGLISH;
}

LocalizationManager* LocalizationManager::getInstance() {
    static LocalizationManager instance;
    return &instance;
}

const char* LocalizationManager::getLocalizedString(const char* key) {
    if (!m_loaded) loadLocalizationMap();
    auto it = key ? m_texts.find(key) : m_texts.end();
    // The pointer leads into m_texts, so reset() ends its life.
    return it == m_texts.end() ? "" : it->second.c_str();
}

// A language whose texts cannot be read shows the English ones rather than blank labels.
void LocalizationManager::loadLocalizationMap() {
    m_localizationType = typeForLanguage(engine::Device::getLanguage());
    const bool english = m_localizationType == ENGLISH;
    if (!loadStrings(m_localizationType, english ? "" : "; the English texts are shown instead") &&
        !english) {
        m_localizationType = ENGLISH;
        loadStrings(ENGLISH, "");
    }
    // Set even when no file could be read, so that later requests return "" without trying the
    // files again.
    m_loaded = true;
}

bool LocalizationManager::loadStrings(int type, const char* instead) {
    const std::string name = std::string(LOCALE_DIRS[type]) + "/strings.xml";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(name);
    const engine::FileData data = files.getFileData(name);
    // A file that fails to parse adds nothing to m_texts, so the English texts don't mix with half
    // of another language.
    const int error = data.ok() ? readStringsFile(data.bytes.data(), data.bytes.size(), m_texts)
                                : tinyxml2::XML_ERROR_FILE_NOT_FOUND;
    if (error != tinyxml2::XML_SUCCESS)
        engine::log(engine::LogPriority::ERROR, "korvalo.resources", "OpenXMLError:%d of file:%s%s", error,
                    path.empty() ? name.c_str() : path.c_str(), instead);
    return error == tinyxml2::XML_SUCCESS;
}

void LocalizationManager::reset() {
    m_loaded = false;
    m_texts.clear();
}
