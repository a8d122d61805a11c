/*
 * Picks a font file by testing which of several known names can be read in one directory, each
 * kind of face having its own order of preference. A requested name leads to the bold or the
 * regular list, and the CJK list stands behind both. Results aren't kept, so each lookup asks the
 * file system again.
 */
#include "engine/platform/phone/PhoneFontTable.h"

#include <unistd.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The match is case-sensitive: "Roboto-Bold" counts as bold, "roboto-bold" as regular.
bool isBold(const std::string& name) { return name.find("Bold") != std::string::npos; }

}  // namespace

const PhoneFontTable::Faces& PhoneFontTable::phoneFaces() {
    // The bold list ends with the regular files, so without a bold file text comes out in regular
    // weight before the CJK list is tried.
    static const Faces faces{{"Roboto-Regular.ttf", "DroidSans.ttf"},
                             {"Roboto-Bold.ttf", "DroidSans-Bold.ttf", "Roboto-Regular.ttf", "DroidSans.ttf"},
                             {"NotoSansCJK-Regular.ttc", "DroidSansFallback.ttf"}};
    return faces;
}

PhoneFontTable::PhoneFontTable(std::string directory, Faces faces)
    : m_directory(std::move(directory)), m_faces(std::move(faces)) {}

PhoneFontTable& PhoneFontTable::system() {
    static PhoneFontTable table;
    return table;
}

void PhoneFontTable::setDirectory(std::string directory) {
    m_directory = std::move(directory);
    // The new directory gets its own log line if it too has no fonts.
    m_reportedMissing = false;
}

FontFile PhoneFontTable::firstPresent(const std::vector<const char*>& files) {
    for (const char* file : files) {
        const std::string path = m_directory + "/" + file;
        if (access(path.c_str(), R_OK) == 0) return {path, 0};
    }
    return {};
}

// Names the table does not know ("sans-serif" among them) take the regular face.
FontFile PhoneFontTable::systemFont(const std::string& name) {
    FontFile file = firstPresent(isBold(name) ? m_faces.bold : m_faces.regular);
    if (!file.found()) file = firstPresent(m_faces.cjk);
    if (!file.found() && !m_reportedMissing) {
        m_reportedMissing = true;
        log(LogPriority::ERROR, LogTag::FONT, "no system font in %s; text is not drawn", m_directory.c_str());
    }
    return file;
}

FontFile PhoneFontTable::fallbackFor(char32_t) { return firstPresent(m_faces.cjk); }

}  // namespace engine
