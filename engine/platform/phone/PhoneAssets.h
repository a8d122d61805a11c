#pragma once

#include <string>

#include "engine/io/FileUtils.h"

struct AAssetManager;

namespace engine {

// The activity's asset manager, through which the phone reads its read-only assets (the writable
// directory stays a plain path). Null forgets it.
void setPhoneAssetManager(AAssetManager* manager);
bool hasPhoneAssetManager();

// The whole asset at a path relative to the assets' root, or why there is none.
FileData readPhoneAsset(const std::string& path);

}  // namespace engine
