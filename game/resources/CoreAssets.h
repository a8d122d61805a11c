#pragma once

#include <string>

// The files no first screen can do without: the sheets of the title screen and of a run (property
// list and picture), the title's two background pictures and the digit strips. Each is read and
// decoded once at start-up, so that a missing or damaged one stops the launch with its name rather
// than leaving a black screen. Empty when all are whole; otherwise the first file that is not.
std::string firstDamagedCoreAsset();
