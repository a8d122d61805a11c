/*
 * Hands input from other threads to the rendering thread through one queue guarded by a mutex.
 * Entries run outside that mutex, so an entry may itself deliver another one. Where both mutexes
 * are needed, beforeStart is taken first.
 */
#include "app/RenderThreadInput.h"

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Queue {
    std::mutex mutex;
    // Held while an entry runs before the game has started, and while the rendering thread is
    // named, so that no such entry overlaps the game's own work.
    std::mutex beforeStart;
    // A default id matches no running thread and means the game has not started.
    std::thread::id renderThread;
    std::vector<std::function<void()>> entries;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void RenderThreadInput::renderThreadStarted() {
    std::lock_guard<std::mutex> waitForEarlyEntries(queue().beforeStart);
    std::lock_guard<std::mutex> lock(queue().mutex);
    queue().renderThread = std::this_thread::get_id();
}

bool RenderThreadInput::deliver(std::function<void()> entry) {
    {
        std::lock_guard<std::mutex> lock(queue().mutex);
        Queue& q = queue();
        if (q.renderThread == std::thread::id()) return false;
        if (q.renderThread != std::this_thread::get_id()) {
            if (q.entries.size() >= MAX_QUEUED) return false;
            q.entries.push_back(std::move(entry));
            return true;
        }
    }
    entry();
    return true;
}

void RenderThreadInput::deliverAlways(std::function<void()> entry) {
    std::unique_lock<std::mutex> early(queue().beforeStart);
    {
        std::lock_guard<std::mutex> lock(queue().mutex);
        Queue& q = queue();
        if (q.renderThread != std::thread::id()) {
            if (q.renderThread != std::this_thread::get_id()) {
                q.entries.push_back(std::move(entry));
                return;
            }
            // Released before the entry runs, since the mutex is not recursive and the entry may
            // call this method again. Before the start it stays held, which makes early entries
            // run one at a time.
            early.unlock();
        }
    }
    entry();
}

void RenderThreadInput::playQueued() {
    std::vector<std::function<void()>> entries;
    {
        std::lock_guard<std::mutex> lock(queue().mutex);
        // Swapping empties the queue in one step; entries queued while these run wait for the next
        // call.
        entries.swap(queue().entries);
    }
    for (const auto& entry : entries) entry();
}
