#pragma once

namespace engine {

// Intrusive reference count. An object starts owned once by its creator; `create()` helpers hand
// that ownership to the frame's autorelease pool so callers only retain what they keep.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned int getReferenceCount() const { return m_referenceCount; }

    // Number of Ref objects alive in the process; tests use it to prove ownership rules.
    static long liveCount();

  protected:
    Ref();
    virtual ~Ref();

  private:
    unsigned int m_referenceCount = 1;
};

// Retains the new object before releasing the old one, so assigning an object to itself is safe.
template <typename T>
void assignRetained(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Two-phase creation: the new object comes back autoreleased when `initialise` accepts it, or is
// destroyed and null comes back.
template <typename T, typename Initialise>
T* autoreleasedIfInitialised(T* object, Initialise initialise) {
    if (!initialise(object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
