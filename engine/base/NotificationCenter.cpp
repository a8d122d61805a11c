/*
 * Keeps one list of observers, in the order they were added, and calls those whose name and sender
 * match a post, synchronously on the posting thread. Posting walks a copy of the list, while
 * removal works on the original and flags the shared record, which is how a post under way learns
 * of it.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return *instance;
}

void NotificationCenter::addObserver(const void* owner, std::function<void(Ref*)> callback,
                                     const std::string& name, Ref* sender) {
    if (!callback) return;
    for (const auto& observer : m_observers) {
        // The sender is not part of the key: adding the same name again with another sender keeps
        // the first callback and filter.
        if (observer->owner == owner && observer->name == name) return;
    }
    m_observers.push_back(std::make_shared<Observer>(Observer{owner, std::move(callback), name, sender}));
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->owner != owner || observer->name != name) return false;
        // Erasing alone would not stop a post under way, whose snapshot still holds this record.
        observer->removed = true;
        return true;
    });
}

std::size_t NotificationCenter::removeAllObservers(const void* owner) {
    return std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& observer) {
        if (observer->owner != owner) return false;
        observer->removed = true;
        return true;
    });
}

std::size_t NotificationCenter::getObserverCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(m_observers.begin(), m_observers.end(),
                      [&](const auto& observer) { return observer->name == name; }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // The snapshot keeps each observer's record alive even if it is removed on the way.
    std::vector<std::shared_ptr<Observer>> snapshot = m_observers;
    for (const auto& observer : snapshot) {
        if (observer->removed || observer->name != name) continue;
        // An observer filtering on one object also skips posts that carry null.
        if (observer->sender && observer->sender != object) continue;
        observer->callback(object);
    }
}

}  // namespace engine
