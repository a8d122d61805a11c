/*
 * Links asset names to the functions that draw them. The add functions take the book to fill, and
 * drawing waits until paint is called, which runs the painter anew each time.
 */
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Image.h"

namespace assetgen {

using Painter = std::function<Image()>;

// Which painter draws which asset name.
class ArtBook {
  public:
    void add(const std::string& name, Painter painter);
    bool has(const std::string& name) const { return m_painters.count(name) != 0; }
    Image paint(const std::string& name) const;

  private:
    std::map<std::string, Painter> m_painters;
};

void addInterfaceArt(ArtBook& book);
void addHeroArt(ArtBook& book);
void addMonsterArt(ArtBook& book);
void addSceneryArt(ArtBook& book);
void addPropArt(ArtBook& book);

}  // namespace assetgen
