#pragma once

#include <atomic>

#include "engine/platform/phone/OpenSLInterface.h"

// One buffer-queue player of the effect pool. The effect identifier and the busy flag are also
// written by the audio system's callback thread when the player finishes its buffer.
struct BufferQueue {
    static constexpr unsigned int NO_EFFECT = 0xFFFFFFFF;

    BufferQueue() = default;
    BufferQueue(const BufferQueue&) = delete;
    BufferQueue& operator=(const BufferQueue&) = delete;
    virtual ~BufferQueue();

    SLBufferQueueItf queue = nullptr;
    SLObjectItf player = nullptr;
    SLPlayItf play = nullptr;
    SLVolumeItf volume = nullptr;
    std::atomic<unsigned int> effectId{NO_EFFECT};
    std::atomic<bool> busy{false};
};
