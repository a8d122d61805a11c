#pragma once

#include <functional>
#include <map>
#include <string>

#include "Image.h"

namespace assetgen {

using Painter = std::function<Image()>;
// Paints a picture of words from the text it shows.
using WordPainter = std::function<Image(const std::string& text)>;
// One language's strings file: key to text.
using Texts = std::map<std::string, std::string>;

// Which painter draws which asset name. Pictures of words are painted from the text their catalog key
// has in a language's strings file: paint() gives the English one.
class ArtBook {
  public:
    explicit ArtBook(Texts english) : m_english(std::move(english)) {}

    void add(const std::string& name, Painter painter);
    void addWords(const std::string& name, WordPainter painter);
    bool has(const std::string& name) const { return m_painters.count(name) || m_wordPainters.count(name); }
    Image paint(const std::string& name) const;
    // Throws when the texts lack the picture's key.
    Image paintWords(const std::string& name, const Texts& texts) const;

  private:
    std::map<std::string, Painter> m_painters;
    std::map<std::string, WordPainter> m_wordPainters;
    Texts m_english;
};

void addInterfaceArt(ArtBook& book);
void addHeroArt(ArtBook& book);
void addMonsterArt(ArtBook& book);
void addSceneryArt(ArtBook& book);
void addPropArt(ArtBook& book);

}  // namespace assetgen
