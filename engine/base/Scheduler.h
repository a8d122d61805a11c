#pragma once

#include <climits>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

using SEL_SCHEDULE = void (Ref::*)(float);

// Calls per-frame updates and timed selectors. Each frame runs the updates by priority (a lower
// number first; equal priorities in the order they were scheduled), then the selectors in the order
// they were scheduled. Targets are not retained, but each is kept alive while its own callback runs.
// Callbacks may schedule and unschedule anything: what is unscheduled is not called again, and what
// is scheduled during a frame is first called in the next one.
class Scheduler {
  public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update per target; scheduling it again changes nothing.
    void scheduleUpdate(Ref* target, std::function<void(float)> update, int priority, bool paused);
    void unscheduleUpdate(Ref* target);

    // The selector first runs `delay` seconds from now, then every `interval` seconds (every frame
    // for 0), `repeat` more times. It receives the time since its previous call. Scheduling a
    // selector that is already scheduled changes its timing.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    void unscheduleAllForTarget(Ref* target);

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);

    void update(float dt);

  private:
    struct UpdateEntry {
        Ref* target;
        std::function<void(float)> update;
        int priority;
        bool paused;
        bool dead;
    };
    struct Timer {
        Ref* target;
        SEL_SCHEDULE selector;
        float interval;
        unsigned int repeat;
        float delay;
        bool paused;
        bool dead;
        float elapsed;
        bool waitingForDelay;
        unsigned int timesRun;
    };

    template <typename Visitor>
    void forEachEntryOf(const Ref* target, Visitor visitor);
    void insertUpdate(UpdateEntry entry);
    void runTimer(Timer& timer, float dt);
    void purge();
    void mergePending();

    std::vector<UpdateEntry> m_updates;
    std::vector<UpdateEntry> m_pendingUpdates;
    std::vector<Timer> m_timers;
    std::vector<Timer> m_pendingTimers;
    bool m_updating = false;
};

}  // namespace engine
