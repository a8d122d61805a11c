#pragma once

#include <string>

// The files no first screen can do without: the asset manifest, the sheets of the title screen and
// of a run (property list and picture), the title's two background pictures and the digit strips.
// Reads the asset manifest, so that every asset read from then on is checked against it, and
// begins decoding the title's pictures on other threads (once; again after a failed check).
void startDecodingCoreAssets();
// Each is checked once at start-up, so that a missing or damaged one stops the launch with its name
// rather than leaving a black screen: its bytes against the manifest, in one pass and without
// inflating anything; a sheet's property list for every frame the game asks of it. The title's
// pictures are decoded for it and stay with the texture cache for the title; the run's are only
// read, to be decoded after the first frame. Empty when all are whole; otherwise the first file
// that is not, and the pictures decoded for the check are let go.
std::string firstDamagedCoreAsset();
