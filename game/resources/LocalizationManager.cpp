#include "resources/LocalizationManager.h"

#include <tinyxml2.h>

#include "engine/base/Log.h"
#include "engine/io/Device.h"
#include "engine/io/FileUtils.h"

namespace {

int typeForLanguage(const std::string& language) {
    if (language == "zh") return LocalizationManager::CHINESE;
    if (language == "ko") return LocalizationManager::KOREAN;
    return LocalizationManager::ENGLISH;
}

}  // namespace

LocalizationManager* LocalizationManager::getInstance() {
    static LocalizationManager instance;
    return &instance;
}

const char* LocalizationManager::getLocalizedString(const char* key) {
    if (!m_loaded) loadLocalizationMap();
    auto it = key ? m_texts.find(key) : m_texts.end();
    return it == m_texts.end() ? "" : it->second.c_str();
}

void LocalizationManager::loadLocalizationMap() {
    m_localizationType = typeForLanguage(engine::Device::getLanguage());
    const std::string name = std::string(LOCALE_DIRS[m_localizationType]) + "/strings.xml";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::string path = files.fullPathForFilename(name);
    engine::FileData data = files.getFileData(name);
    if (data.ok()) {
        parse(path, data.bytes.data(), data.bytes.size());
    } else {
        engine::log(engine::LogPriority::ERROR, "korvalo.resources", "OpenXMLError:%d of file:%s",
                    tinyxml2::XML_ERROR_FILE_NOT_FOUND, path.empty() ? name.c_str() : path.c_str());
    }
    m_loaded = true;
}

void LocalizationManager::parse(const std::string& path, const unsigned char* bytes, std::size_t size) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLError error = document.Parse(reinterpret_cast<const char*>(bytes), size);
    if (error != tinyxml2::XML_SUCCESS) {
        engine::log(engine::LogPriority::ERROR, "korvalo.resources", "OpenXMLError:%d of file:%s",
                    static_cast<int>(error), path.c_str());
        return;
    }
    for (const tinyxml2::XMLElement* element = document.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const char* text = element->GetText();
        m_texts.emplace(element->Name(), text ? text : "");
    }
}

void LocalizationManager::reset() {
    m_loaded = false;
    m_texts.clear();
}
