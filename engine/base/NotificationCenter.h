#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Named broadcasts. Observers are borrowed, keyed by their owner: remove them before the owner
// dies. An observer may add or remove observers, itself included, while a notification is posted;
// a removed one hears nothing more and an added one hears only later posts.
class NotificationCenter {
  public:
    static NotificationCenter& getInstance();

    // With a sender filter only posts of that object are delivered; null takes every post. One owner
    // observes a name once: adding it again changes nothing.
    void addObserver(const void* owner, std::function<void(Ref*)> callback, const std::string& name,
                     Ref* sender = nullptr);
    template <typename T>
    void addObserver(std::type_identity_t<T>* target, void (T::*operation)(Ref*), const std::string& name,
                     Ref* sender = nullptr) {
        addObserver(
            target, [target, operation](Ref* object) { (target->*operation)(object); }, name, sender);
    }
    void removeObserver(const void* owner, const std::string& name);
    // Returns how many were removed.
    std::size_t removeAllObservers(const void* owner);
    std::size_t getObserverCount(const std::string& name) const;

    void postNotification(const std::string& name, Ref* object = nullptr);

  private:
    struct Observer {
        const void* owner;
        std::function<void(Ref*)> callback;
        std::string name;
        Ref* sender;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> m_observers;
};

}  // namespace engine
