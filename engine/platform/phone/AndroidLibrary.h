#pragma once

namespace engine {

// A function of the phone's "libandroid.so", which is opened once; none where the library or the
// name is missing (a desktop has neither).
void* androidFunction(const char* name);

template <typename Function>
Function androidFunctionAs(const char* name) {
    return reinterpret_cast<Function>(androidFunction(name));
}

}  // namespace engine
