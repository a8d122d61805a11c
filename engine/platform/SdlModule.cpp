#include "engine/platform/SdlModule.h"

#include <dlfcn.h>

namespace engine {

const SdlModule* SdlModule::load(const std::string& path, std::string& error) {
    // Never closed: SDL keeps threads and the GL driver running that would outlive its code.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = dlerror();
        return nullptr;
    }
    using Entry = const SdlModule* (*)();
    auto entry = reinterpret_cast<Entry>(dlsym(handle, ENTRY));
    if (!entry) {
        error = path + " has no " + ENTRY;
        return nullptr;
    }
    return entry();
}

}  // namespace engine
