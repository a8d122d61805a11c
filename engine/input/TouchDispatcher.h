#pragma once

#include <vector>

namespace engine {

class Touch;
class TouchDelegate;

// Offers each new touch to the delegates by priority (a lower number first; equal priorities in the
// order they were added) until one that swallows touches claims it. Delegates are borrowed: remove
// one before it dies. Adding and removing during a dispatch is safe: a removed delegate hears
// nothing more, an added one takes part from the next touch event on.
class TouchDispatcher {
  public:
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;

    // While off (during scene transitions, for example) touches reach nobody.
    void setDispatchEvents(bool dispatch) { m_dispatchEvents = dispatch; }
    bool isDispatchEvents() const { return m_dispatchEvents; }

    void touchesBegan(const std::vector<Touch*>& touches);
    void touchesMoved(const std::vector<Touch*>& touches);
    void touchesEnded(const std::vector<Touch*>& touches);
    void touchesCancelled(const std::vector<Touch*>& touches);

  private:
    enum class Phase { MOVED, ENDED, CANCELLED };
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        bool removed;
        std::vector<Touch*> claimed;
    };

    void dispatchBegan(Touch* touch);
    void dispatchClaimed(Touch* touch, Phase phase);
    void insertHandler(Handler handler);
    void beginDispatch() { ++m_dispatchDepth; }
    void endDispatch();
    void purge();

    std::vector<Handler> m_handlers;
    std::vector<Handler> m_pendingAdds;
    int m_dispatchDepth = 0;
    bool m_dispatchEvents = true;
};

}  // namespace engine
