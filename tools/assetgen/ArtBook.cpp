/*
 * Keeps two maps from asset name to painter, one for plain pictures and one for pictures of words,
 * and paints by name. Registering a name twice is a logic_error; a painter or text that is missing
 * when painting is a runtime_error.
 */
#include "ArtBook.h"

#include <stdexcept>

#include "resources/AssetCatalog.h"

namespace assetgen {

void ArtBook::add(const std::string& name, Painter painter) {
    // has() looks in both maps, so a name can't have a plain painter and a word painter.
    if (has(name) || !m_painters.emplace(name, std::move(painter)).second)
        throw std::logic_error("two painters for " + name);
}

void ArtBook::addWords(const std::string& name, WordPainter painter) {
    if (!AssetCatalog::wordPictureOf(name)) throw std::logic_error(name + " is not a picture of words");
    if (has(name)) throw std::logic_error("two painters for " + name);
    m_wordPainters.emplace(name, std::move(painter));
}

Image ArtBook::paint(const std::string& name) const {
    if (m_wordPainters.count(name)) return paintWords(name, m_english);
    auto it = m_painters.find(name);
    if (it == m_painters.end()) throw std::runtime_error("no painter for " + name);
    return it->second();
}

Image ArtBook::paintWords(const std::string& name, const Texts& texts) const {
    auto painter = m_wordPainters.find(name);
    if (painter == m_wordPainters.end()) throw std::runtime_error("no painter of words for " + name);
    // addWords() refuses a name the catalog has no words for, so the pointer is not null here.
    const char* key = AssetCatalog::wordPictureOf(name)->key;
    auto text = texts.find(key);
    if (text == texts.end() || text->second.empty())
        throw std::runtime_error(std::string("no text under ") + key + " for " + name);
    return painter->second(text->second);
}

}  // namespace assetgen
