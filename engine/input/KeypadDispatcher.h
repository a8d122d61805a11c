#pragma once

#include <vector>

namespace engine {

enum class KeypadKey { BACK, MENU };

class KeypadDelegate {
  public:
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

  protected:
    ~KeypadDelegate() = default;
};

// Hands the device's back and menu keys to every delegate, in the order they were added. Delegates
// are borrowed; adding or removing one while a key is being handed out is safe.
class KeypadDispatcher {
  public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    bool hasDelegate(const KeypadDelegate* delegate) const;
    void dispatchKey(KeypadKey key);

  private:
    std::vector<KeypadDelegate*> m_delegates;
};

}  // namespace engine
