#pragma once

#include <cstddef>
#include <functional>

// The Java host's input entries may be called from any of its threads, but the game runs on the
// rendering thread alone. An entry called there runs at once; from another thread it is queued and
// played before the next frame; before the game has started it is dropped.
class RenderThreadInput {
  public:
    // Past this, entries from other threads are dropped until the next frame plays the queue.
    static constexpr std::size_t MAX_QUEUED = 1024;

    // The calling thread becomes the rendering thread.
    static void renderThreadStarted();
    // False when the entry was dropped.
    static bool deliver(std::function<void()> entry);
    // For entries that must never be lost, such as a purchase the player has paid for: queued
    // whatever the queue's length, and before the game has started run at once, one at a time.
    static void deliverAlways(std::function<void()> entry);
    // On the rendering thread, before a frame.
    static void playQueued();
};
