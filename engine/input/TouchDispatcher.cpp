/*
 * Routes fingers to delegates through a list of handlers sorted by priority. A new touch is
 * offered down the list, and a handler whose delegate claims it records the touch; later moves,
 * ends and cancellations go only to handlers holding that record. Each public touches call raises
 * the dispatch depth while it runs, and meanwhile removals only set a flag and additions wait in a
 * second list. When the outermost call ends, purge() applies both.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"

namespace engine {

void TouchDispatcher::insertHandler(Handler handler) {
    // upper_bound finds the place after equal priorities: with 0, 0, 5 in the list, a new 0 goes
    // in third, before the 5.
    auto after =
        std::upper_bound(m_handlers.begin(), m_handlers.end(), handler.priority,
                         [](int priority, const Handler& other) { return priority < other.priority; });
    m_handlers.insert(after, std::move(handler));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || hasDelegate(delegate)) return;
    Handler handler{delegate, priority, swallowsTouches, false, {}};
    if (m_dispatchDepth > 0) {
        m_pendingAdds.push_back(std::move(handler));
    } else {
        insertHandler(std::move(handler));
    }
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto* list : {&m_handlers, &m_pendingAdds}) {
        for (Handler& handler : *list) {
            // The flag silences the handler at once, while the entry stays so that a running
            // loop's indices and references hold.
            if (handler.delegate == delegate) handler.removed = true;
        }
    }
    if (m_dispatchDepth == 0) purge();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&m_handlers, &m_pendingAdds}) {
        for (Handler& handler : *list) handler.removed = true;
    }
    if (m_dispatchDepth == 0) purge();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    for (const auto* list : {&m_handlers, &m_pendingAdds}) {
        for (const Handler& handler : *list) {
            if (handler.delegate == delegate && !handler.removed) return true;
        }
    }
    return false;
}

void TouchDispatcher::endDispatch() {
    if (--m_dispatchDepth == 0) purge();
}

void TouchDispatcher::purge() {
    std::erase_if(m_handlers, [](const Handler& handler) { return handler.removed; });
    std::vector<Handler> adds;
    adds.swap(m_pendingAdds);
    for (Handler& handler : adds) {
        if (!handler.removed) insertHandler(std::move(handler));
    }
}

void TouchDispatcher::dispatchBegan(Touch* touch) {
    // Indices stay valid: handlers are only appended to the pending list during a dispatch.
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        if (m_handlers[i].removed) continue;
        if (!m_handlers[i].delegate->onTouchBegan(touch)) continue;
        Handler& handler = m_handlers[i];
        // The delegate may have removed itself in the callback; its claim is then void, and the
        // touch goes on to the next handler even if this one swallows.
        if (handler.removed) continue;
        handler.claimed.push_back(touch);
        if (handler.swallows) return;
    }
}

void TouchDispatcher::dispatchClaimed(Touch* touch, Phase phase) {
    for (std::size_t i = 0; i < m_handlers.size(); ++i) {
        Handler& handler = m_handlers[i];
        auto claim = std::find(handler.claimed.begin(), handler.claimed.end(), touch);
        if (claim == handler.claimed.end()) continue;
        bool swallows = handler.swallows;
        // Forgotten before the callback, so a dispatch started from inside it can't deliver the
        // same ending to this handler twice.
        if (phase != Phase::MOVED) handler.claimed.erase(claim);
        if (!handler.removed) {
            TouchDelegate* delegate = handler.delegate;
            switch (phase) {
                case Phase::MOVED:
                    delegate->onTouchMoved(touch);
                    break;
                case Phase::ENDED:
                    delegate->onTouchEnded(touch);
                    break;
                case Phase::CANCELLED:
                    delegate->onTouchCancelled(touch);
                    break;
            }
        }
        // A swallowing handler was the last to be offered this touch, so no later one can hold a
        // claim.
        if (swallows) return;
    }
}

void TouchDispatcher::touchesBegan(const std::vector<Touch*>& touches) {
    // Only new touches are held back; moves and endings still reach delegates that have claimed a
    // touch.
    if (!m_dispatchEvents) return;
    beginDispatch();
    for (Touch* touch : touches) dispatchBegan(touch);
    endDispatch();
}

void TouchDispatcher::touchesMoved(const std::vector<Touch*>& touches) {
    beginDispatch();
    for (Touch* touch : touches) dispatchClaimed(touch, Phase::MOVED);
    endDispatch();
}

void TouchDispatcher::touchesEnded(const std::vector<Touch*>& touches) {
    beginDispatch();
    for (Touch* touch : touches) dispatchClaimed(touch, Phase::ENDED);
    endDispatch();
}

void TouchDispatcher::touchesCancelled(const std::vector<Touch*>& touches) {
    beginDispatch();
    for (Touch* touch : touches) dispatchClaimed(touch, Phase::CANCELLED);
    endDispatch();
}

}  // namespace engine
