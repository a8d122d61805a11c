/*
 * Collects references to be given up later, one entry per addObject() call, so an object added
 * twice is released twice by drain().
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
    std::vector<Ref*> pending;
    // Releasing may destroy objects whose cleanup adds new entries. Swapping first means these go
    // into the emptied m_objects and not into the list being walked.
    pending.swap(m_objects);
    for (Ref* object : pending) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace engine
