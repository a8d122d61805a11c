#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds one pending release per autoreleased object until the end of the frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pending object; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

  private:
    std::vector<Ref*> m_objects;
};

}  // namespace engine
