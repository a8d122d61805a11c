#pragma once

// Installs the crash reporter once per process; its minidumps go to the writable directory.
void initExceptionHandler();
