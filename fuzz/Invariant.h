#pragma once

// Stops the run with the broken rule as the report's summary: libFuzzer then keeps the input as a
// crash. The summary goes where the sanitizers report, which stays open when the run silences the
// targets' own standard error.
[[noreturn]] void violated(const char* invariant);
