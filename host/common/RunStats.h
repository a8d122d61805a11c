#pragma once

#include <cstddef>
#include <string>

// The figures printed after every finished autoplayed run, so that a long run shows whether the
// caches or the memory grow from one run to the next.
struct RunStats {
    int run = 0;
    unsigned long frame = 0;
    std::size_t textures = 0;
    std::size_t spriteFrames = 0;
    // Resident memory of the process; -1 where the system does not say.
    long residentKilobytes = -1;

    // The figures as they stand now, for the run with that number.
    static RunStats take(int run);
    // One JSON line without the line end.
    std::string toJson() const;
};

// VmRSS of this process in kilobytes, or -1.
long residentKilobytes();
// VmHWM, the most this process has been resident so far, in kilobytes, or -1.
long peakResidentKilobytes();
