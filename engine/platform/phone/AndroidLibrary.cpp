/*
 * Resolves Android functions by name at run time through one lasting library handle.
 */
#include "engine/platform/phone/AndroidLibrary.h"

#include <dlfcn.h>

namespace engine {

void* androidFunction(const char* name) {
    static void* const library = dlopen("libandroid.so", RTLD_LAZY);
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace engine
