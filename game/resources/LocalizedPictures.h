#pragma once

#include <set>
#include <string>
#include <utility>

// Chooses the picture of words that a screen shows in the language of the texts. The English ones sit
// in their screens' sheets under the names the screens ask for; every other language has one sheet
// with all of its own, loaded for the whole process when first needed.
class LocalizedPictures {
  public:
    static LocalizedPictures* getInstance();

    // The frame to show for the name: for a picture of words in a language other than English, that
    // language's version; where it has none, the English picture, with one line in the log for each
    // picture missing (one for the whole sheet when the sheet is). Any other name is itself.
    std::string getPicture(const char* name);

    // Forgets which sheets were looked for and which pictures were found missing, for tests.
    void reset();

  private:
    LocalizedPictures() = default;
    // False, with one line in the log, when the language has no sheet of words.
    bool loadWordSheet(int type);

    // By language: whether its sheet was looked for, and found.
    std::set<int> m_triedSheets;
    std::set<int> m_loadedSheets;
    std::set<std::pair<int, std::string>> m_missingPictures;
};
