/*
 * Passes an effect on to the inner player unless the same path and loop flag already started one
 * in this director frame.
 */
#include "audio/OncePerFrameEffects.h"

#include "engine/director/Director.h"

unsigned int OncePerFrameEffects::playEffect(const std::string& path, bool loop) {
    const unsigned long frame = engine::Director::getInstance().getTotalFrames();
    if (frame != m_frame) {
        m_frame = frame;
        m_startedThisFrame.clear();
    }
    const auto key = std::make_pair(path, loop);
    // A stored id of 0 is not reused, so the next request tries again.
    if (auto started = m_startedThisFrame.find(key);
        started != m_startedThisFrame.end() && started->second != 0)
        return started->second;
    return m_startedThisFrame[key] = m_inner.playEffect(path, loop);
}
