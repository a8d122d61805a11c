#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/NodeAction.h"

namespace engine {

// Runs its parts one after another; each part starts from the state the previous one left.
class Sequence : public ActionInterval {
  public:
    // Null parts are skipped; an empty list gives an action that ends at once.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;
    std::size_t m_current = 0;
    bool m_currentStarted = false;
    float m_currentStart = 0.f;
};

// Runs its parts together; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

// Runs its part `times` times in a row, restarting it from the state it ended in.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

  private:
    Repeat(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* m_inner;
    unsigned int m_times;
    unsigned int m_completed = 0;
};

// Restarts its part whenever it ends, carrying the overshoot into the next round; never done.
class RepeatForever : public NodeAction {
  public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    NodeAction* copy() const override;
    NodeAction* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

  private:
    explicit RepeatForever(ActionInterval* action);

    ActionInterval* m_inner;
};

}  // namespace engine
