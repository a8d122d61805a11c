#pragma once

#include <string>
#include <vector>

#include "engine/render/FontLocator.h"

namespace engine {

// The phone's system fonts by file name: each system name maps to a list of files tried in turn,
// the first one present winning; the CJK fallback comes from the same table. A phone with none of
// the files logs that once and gets no face (the text is not drawn).
class PhoneFontTable : public FontLocator {
  public:
    static constexpr const char* SYSTEM_FONT_DIRECTORY = "/system/fonts";

    explicit PhoneFontTable(std::string directory = SYSTEM_FONT_DIRECTORY);
    // The phone platform's table.
    static PhoneFontTable& system();

    // Where the files are looked for (a test points it at a folder of its own).
    void setDirectory(std::string directory);

    FontFile systemFont(const std::string& name) override;
    FontFile fallbackFor(char32_t codePoint) override;

  private:
    FontFile firstPresent(const std::vector<const char*>& files);

    std::string m_directory;
    bool m_reportedMissing = false;
};

}  // namespace engine
