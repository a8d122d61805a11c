#pragma once

#include <utility>

#include "engine/base/Ref.h"

namespace engine {

// A member that keeps its object alive: it holds one reference and gives it up when it is given
// another object, reset or destroyed. It is made from a raw pointer only by name, `retain` for an
// object someone else owns (an autoreleased one) and `adopt` for the creator's own reference, so a
// new object cannot be retained twice by accident. The new object is held before the old one is
// released, so assigning the object it already holds is safe. Copies retain once more; moves hand
// over. Only giving it an object needs T complete: it releases through Ref, so classes may hold one
// of a type they only declare.
template <typename T>
class Retained {
  public:
    Retained() = default;
    Retained(const Retained& other) : m_object(other.m_object), m_ref(other.m_ref) {
        if (m_ref) m_ref->retain();
    }
    Retained(Retained&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)), m_ref(std::exchange(other.m_ref, nullptr)) {}
    ~Retained() { reset(); }

    // Takes one more reference to an object that someone else owns.
    static Retained retain(T* object) {
        Ref* ref = object;
        if (ref) ref->retain();
        Retained held;
        held.hold(object, ref);
        return held;
    }
    // Takes over the one reference the creator of an object that is never autoreleased holds.
    static Retained adopt(T* object) {
        Retained held;
        held.hold(object, object);
        return held;
    }

    Retained& operator=(const Retained& other) {
        if (other.m_ref) other.m_ref->retain();
        hold(other.m_object, other.m_ref);
        return *this;
    }
    Retained& operator=(Retained&& other) noexcept {
        if (this != &other) {
            hold(std::exchange(other.m_object, nullptr), std::exchange(other.m_ref, nullptr));
        }
        return *this;
    }

    void reset() { hold(nullptr, nullptr); }
    // Hands the reference to the frame's autorelease pool and holds nothing: the object lives at
    // least until the frame ends, even when the caller is one of its own member functions.
    void autorelease() {
        if (Ref* ref = std::exchange(m_ref, nullptr)) ref->autorelease();
        m_object = nullptr;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }

  private:
    // Takes over a reference already counted for `ref` and gives up the one held.
    void hold(T* object, Ref* ref) {
        Ref* old = std::exchange(m_ref, ref);
        m_object = object;
        if (old) old->release();
    }

    T* m_object = nullptr;
    Ref* m_ref = nullptr;  // the same object as m_object
};

}  // namespace engine
