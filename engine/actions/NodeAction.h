#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on a target, steps it once
// per frame with the frame time and stops it when it is done. Composite actions drive their parts
// through update() with a progress instead.
class NodeAction : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    // A new action with the same parameters, autoreleased.
    virtual NodeAction* copy() const = 0;
    // The action that undoes this one, autoreleased; null where no reverse makes sense.
    virtual NodeAction* reverse() const { return nullptr; }

    virtual bool isDone() const = 0;
    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() { m_target = nullptr; }
    virtual void step(float dt) = 0;
    // Puts the target into its state at `progress` (0 at the start, 1 at the end).
    virtual void update(float progress) { (void)progress; }

    // The target is not retained: the action manager keeps it alive while the action runs.
    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

  protected:
    NodeAction() = default;

    Node* m_target = nullptr;

  private:
    int m_tag = INVALID_TAG;
};

// An action that ends after a known duration in seconds.
class FiniteTimeAction : public NodeAction {
  public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

  protected:
    explicit FiniteTimeAction(float duration) : m_duration(duration) {}

  private:
    float m_duration;
};

// Spreads its effect over its duration. The frame times are summed from the first step, and the
// last step lands exactly on progress 1 however far it overshoots.
class ActionInterval : public FiniteTimeAction {
  public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }
    // For two-phase construction by subclasses outside the engine.
    bool initWithDuration(float duration);

  protected:
    explicit ActionInterval(float duration = 0.f);

  private:
    float m_elapsed = 0.f;
};

// Happens all at once, on its first step.
class ActionInstant : public FiniteTimeAction {
  public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    NodeAction* reverse() const override { return copy(); }

  protected:
    ActionInstant() : FiniteTimeAction(0.f) {}

  private:
    bool m_done = false;
};

template <typename T>
T* autoreleased(T* object) {
    object->autorelease();
    return object;
}

}  // namespace engine
