/*
 * Counts the owners of an object and deletes it when the last one lets go, while a process-wide
 * tally follows every construction and destruction.
 */
#include "engine/base/Ref.h"

#include <cassert>
#include <cstdlib>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
long g_liveRefs = 0;
}

Ref::Ref() { ++g_liveRefs; }

Ref::~Ref() { --g_liveRefs; }

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of a destroyed object");
    ++m_referenceCount;
}

void Ref::release() {
    if (m_referenceCount == 0) {
        // A double release is a logic error that would otherwise corrupt memory silently.
        log(LogPriority::ERROR, LogTag::BASE, "release of an object whose count is already zero");
        std::abort();
    }
    // The count starts at 1, so a release without any retain destroys the object; no member may be
    // touched after this.
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    // The count stays as it is: the creator's reference passes to the pool.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

long Ref::liveCount() { return g_liveRefs; }

}  // namespace engine
