/*
 * Flushes every open output stream, then ends the process without running exit handlers or static
 * destructors.
 */
#include "desktop/QuickExit.h"

#include <unistd.h>

#include <cstdio>

void quickExit(int code) {
    std::fflush(nullptr);
    _exit(code);
}
