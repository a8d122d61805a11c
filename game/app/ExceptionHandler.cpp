#include "app/ExceptionHandler.h"

#include <cstdio>
#include <exception>

#include "engine/crash/CrashHandler.h"
#include "engine/io/FileUtils.h"

void initExceptionHandler() {
    // A reporter that cannot be installed must not keep the game from starting.
    try {
        engine::CrashHandler::install(engine::FileUtils::getInstance().getWritablePath());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "crash reporter not installed: %s\n", error.what());
    }
}
