/*
 * Hands the rule to the sanitizer runtime as its summary, then aborts.
 */
#include "Invariant.h"

#include <sanitizer/common_interface_defs.h>

#include <cstdlib>
#include <string>

void violated(const char* invariant) {
    __sanitizer_report_error_summary(("invariant violated: " + std::string(invariant)).c_str());
    std::abort();
}
