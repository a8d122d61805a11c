/*
 * Destroys the player object, which also ends its three interfaces.
 */
#include "audio/BufferQueue.h"

BufferQueue::~BufferQueue() {
    if (player) (*player)->Destroy(player);
    queue = nullptr;
    player = nullptr;
    play = nullptr;
    volume = nullptr;
}
