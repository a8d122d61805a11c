#pragma once

#include <string>

// The files no first screen can do without: the sheets of the title screen and of a run (property
// list and picture), the title's two background pictures and the digit strips.
// Begins decoding the title's pictures and checking the others on other threads (once; again after
// a failed check).
void startDecodingCoreAssets();
// Each is read and checked once at start-up, so that a missing or damaged one stops the launch with
// its name rather than leaving a black screen. The title's pictures are decoded for it and stay with
// the texture cache for the title; the run's sheets are checked whole without keeping their pixels
// (checkImageFile), to be decoded after the first frame. Empty when all are whole; otherwise the
// first file that is not, and the pictures decoded for the check are let go.
std::string firstDamagedCoreAsset();
