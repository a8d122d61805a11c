/*
 * Drives per-frame updates and timers from update(), which walks the active lists by index.
 * Meanwhile m_updating makes the other methods only mark entries dead and put new ones on the
 * pending lists, so nothing moves under the loop; afterwards purge() drops the dead and
 * mergePending() brings in the new. Outside a frame both take effect at once. Entries hold bare
 * target pointers, so a target must be unscheduled before it is destroyed.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>

namespace engine {

template <typename Visitor>
void Scheduler::forEachEntryOf(const Ref* target, Visitor visitor) {
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target && !entry.dead) visitor(entry);
        }
    }
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target && !timer.dead) visitor(timer);
        }
    }
}

void Scheduler::insertUpdate(UpdateEntry entry) {
    // upper_bound finds the place behind equal priorities, which keeps scheduling order: adding 0
    // to 0, 0, 5 puts it third.
    auto after =
        std::upper_bound(m_updates.begin(), m_updates.end(), entry.priority,
                         [](int priority, const UpdateEntry& other) { return priority < other.priority; });
    m_updates.insert(after, std::move(entry));
}

void Scheduler::scheduleUpdate(Ref* target, std::function<void(float)> update, int priority, bool paused) {
    if (!target || !update) return;
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (const UpdateEntry& entry : *list) {
            // Dead entries do not count, so a target unscheduled during a frame can be scheduled
            // again within it.
            if (entry.target == target && !entry.dead) return;
        }
    }
    UpdateEntry entry{target, std::move(update), priority, paused, false};
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::unscheduleUpdate(Ref* target) {
    for (auto* list : {&m_updates, &m_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target) entry.dead = true;
        }
    }
    // During a frame, erasing would shift the indexes update() is using and could destroy the very
    // callback that is running.
    if (!m_updating) purge();
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!target || !selector) return;
    Timer timer{
        target,      selector, std::max(interval, 0.f), repeat, std::max(delay, 0.f), paused, false, 0.f,
        delay > 0.f, 0};
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& existing : *list) {
            if (existing.target == target && existing.selector == selector && !existing.dead) {
                // A timer scheduled again keeps its paused state, whatever the argument says, and
                // its place in the list, but its elapsed time and run count start over.
                timer.paused = existing.paused;
                existing = timer;
                return;
            }
        }
    }
    (m_updating ? m_pendingTimers : m_timers).push_back(timer);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    for (auto* list : {&m_timers, &m_pendingTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target && timer.selector == selector) timer.dead = true;
        }
    }
    if (!m_updating) purge();
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    for (const auto* list : {&m_timers, &m_pendingTimers}) {
        for (const Timer& timer : *list) {
            if (timer.target == target && timer.selector == selector && !timer.dead) return true;
        }
    }
    return false;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    forEachEntryOf(target, [](auto& entry) { entry.dead = true; });
    if (!m_updating) purge();
}

void Scheduler::pauseTarget(Ref* target) {
    // A paused timer gathers no time: one with an interval of 1 paused at 0.4 still needs 0.6
    // after it resumes.
    forEachEntryOf(target, [](auto& entry) { entry.paused = true; });
}

void Scheduler::resumeTarget(Ref* target) {
    forEachEntryOf(target, [](auto& entry) { entry.paused = false; });
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    // The delay, if one was given, governs only the first call; the interval governs the rest.
    float due = timer.waitingForDelay ? timer.delay : timer.interval;
    if (timer.elapsed < due) return;
    float sinceLastCall = timer.elapsed;
    // The overshoot is reported, not carried over: with an interval of 0.5 and frames of 0.3, the
    // call comes at 0.6, receives 0.6, and the next wait starts from 0.
    timer.elapsed = 0.f;
    timer.waitingForDelay = false;
    // A repeat of 2 makes three calls, the last when timesRun is 2. Marking the timer dead before
    // that call lets the callback schedule the same selector afresh instead of changing the
    // expired entry.
    if (timer.repeat != REPEAT_FOREVER && timer.timesRun >= timer.repeat) timer.dead = true;
    ++timer.timesRun;
    Ref* target = timer.target;
    SEL_SCHEDULE selector = timer.selector;
    // The callback may drop the last other reference to its target; this one keeps the object
    // alive until the method has returned.
    target->retain();
    (target->*selector)(sinceLastCall);
    target->release();
}

void Scheduler::update(float dt) {
    m_updating = true;
    // Entries are reached by index: callbacks may append to the pending lists, never to these.
    for (std::size_t i = 0; i < m_updates.size(); ++i) {
        if (m_updates[i].dead || m_updates[i].paused) continue;
        Ref* target = m_updates[i].target;
        target->retain();
        m_updates[i].update(dt);
        target->release();
    }
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (!m_timers[i].dead && !m_timers[i].paused) runTimer(m_timers[i], dt);
    }
    m_updating = false;
    // Purging first keeps out entries that were both scheduled and unscheduled during this frame.
    purge();
    mergePending();
}

void Scheduler::purge() {
    std::erase_if(m_updates, [](const UpdateEntry& entry) { return entry.dead; });
    std::erase_if(m_pendingUpdates, [](const UpdateEntry& entry) { return entry.dead; });
    std::erase_if(m_timers, [](const Timer& timer) { return timer.dead; });
    std::erase_if(m_pendingTimers, [](const Timer& timer) { return timer.dead; });
}

void Scheduler::mergePending() {
    std::vector<UpdateEntry> updates;
    updates.swap(m_pendingUpdates);
    // Inserting in the order they were scheduled keeps that order among equal priorities.
    for (UpdateEntry& entry : updates) insertUpdate(std::move(entry));
    m_timers.insert(m_timers.end(), m_pendingTimers.begin(), m_pendingTimers.end());
    m_pendingTimers.clear();
}

}  // namespace engine
