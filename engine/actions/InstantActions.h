#pragma once

#include <functional>
#include <type_traits>

#include "engine/actions/NodeAction.h"
#include "engine/base/Geometry.h"

namespace engine {

class Show : public ActionInstant {
  public:
    static Show* create();
    NodeAction* copy() const override { return create(); }
    NodeAction* reverse() const override;
    void update(float progress) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    NodeAction* copy() const override { return create(); }
    NodeAction* reverse() const override { return Show::create(); }
    void update(float progress) override;
};

class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    NodeAction* copy() const override { return create(m_position); }
    void update(float progress) override;

  private:
    explicit Place(const Vec2& position) : m_position(position) {}

    Vec2 m_position;
};

// Takes the target out of its parent; with cleanup its actions (this one included) stop.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    NodeAction* copy() const override { return create(m_cleanup); }
    NodeAction* reverse() const override { return nullptr; }
    void update(float progress) override;

  private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}

    bool m_cleanup;
};

// Calls back once. The object of a member callback is not retained: actions stop when their node
// leaves the scene with cleanup, so callbacks to the node or its ancestors stay safe, and a
// retained action held by its own callback object would otherwise never be freed.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(std::function<void()> callback);
    template <typename T>
    static CallFunc* create(std::type_identity_t<T>* object, void (T::*operation)()) {
        return create([object, operation] { (object->*operation)(); });
    }
    // The operation receives the node the action runs on.
    static CallFunc* createWithTarget(std::function<void(Node*)> callback);
    template <typename T, typename N>
    static CallFunc* create(std::type_identity_t<T>* object, void (T::*operation)(N*)) {
        return createWithTarget([object, operation](Node* node) { (object->*operation)(node); });
    }

    NodeAction* copy() const override;
    void update(float progress) override;

  private:
    explicit CallFunc(std::function<void(Node*)> callback) : m_callback(std::move(callback)) {}

    std::function<void(Node*)> m_callback;
};

}  // namespace engine
