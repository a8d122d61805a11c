#pragma once

#include <string>
#include <vector>

#include "engine/render/FontLocator.h"

namespace engine {

// The phone's system fonts by file name: each system name maps to a list of files tried in turn,
// the first one present winning; the CJK fallback comes from the same table. A phone with none of
// the files logs that once and gets no face (the text is not drawn). A browser page, which has no
// font files of its own, keeps a table of the faces packed with it.
class PhoneFontTable : public FontLocator {
  public:
    static constexpr const char* SYSTEM_FONT_DIRECTORY = "/system/fonts";

    // The files tried in turn for each kind of face.
    struct Faces {
        std::vector<const char*> regular;
        std::vector<const char*> bold;
        std::vector<const char*> cjk;
    };
    static const Faces& phoneFaces();

    explicit PhoneFontTable(std::string directory = SYSTEM_FONT_DIRECTORY, Faces faces = phoneFaces());
    // The phone platform's table.
    static PhoneFontTable& system();

    // Where the files are looked for (a test points it at a folder of its own).
    void setDirectory(std::string directory);

    FontFile systemFont(const std::string& name) override;
    FontFile fallbackFor(char32_t codePoint) override;

  private:
    FontFile firstPresent(const std::vector<const char*>& files);

    std::string m_directory;
    Faces m_faces;
    bool m_reportedMissing = false;
};

}  // namespace engine
