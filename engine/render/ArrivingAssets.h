#pragma once

namespace engine {

// Between frames (Director::setLoader): one sheet decoded elsewhere meanwhile is uploaded, or when
// none waits, a frame's share of the pictures for a later screen.
void loadArrivedAssets();

}  // namespace engine
