/*
 * Keeps a list of borrowed delegates without nulls or duplicates and passes each key to them in
 * list order, asking the live list again before each call.
 */
#include "engine/input/KeypadDispatcher.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (delegate && !hasDelegate(delegate)) m_delegates.push_back(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) { std::erase(m_delegates, delegate); }

bool KeypadDispatcher::hasDelegate(const KeypadDelegate* delegate) const {
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

void KeypadDispatcher::dispatchKey(KeypadKey key) {
    // The loop walks a copy because a delegate may change m_delegates from its callback; one added
    // there waits for the next key.
    std::vector<KeypadDelegate*> snapshot = m_delegates;
    for (KeypadDelegate* delegate : snapshot) {
        // One removed by an earlier delegate must not hear the key.
        if (!hasDelegate(delegate)) continue;
        if (key == KeypadKey::BACK) {
            delegate->keyBackClicked();
        } else {
            delegate->keyMenuClicked();
        }
    }
}

}  // namespace engine
