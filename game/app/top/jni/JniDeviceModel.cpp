#include <dlfcn.h>

#include <string>

#include "audio/EffectPoolAudioPlayer.h"

// A phone's C library answers system properties; elsewhere there is no such function.
std::string getDeviceModel() {
    using PropertyGet = int (*)(const char* name, char* value);
    auto get = reinterpret_cast<PropertyGet>(dlsym(RTLD_DEFAULT, "__system_property_get"));
    char model[92] = "";
    if (!get || get("ro.product.model", model) <= 0) return "unknown";
    return model;
}
