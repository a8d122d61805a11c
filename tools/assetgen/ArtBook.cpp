/*
 * Stores painters by name and refuses quiet mistakes: a second painter for a name throws on
 * adding, an unknown name throws on painting.
 */
#include "ArtBook.h"

#include <stdexcept>

namespace assetgen {

void ArtBook::add(const std::string& name, Painter painter) {
    if (!m_painters.emplace(name, std::move(painter)).second)
        throw std::logic_error("two painters for " + name);
}

Image ArtBook::paint(const std::string& name) const {
    auto it = m_painters.find(name);
    if (it == m_painters.end()) throw std::runtime_error("no painter for " + name);
    return it->second();
}

}  // namespace assetgen
