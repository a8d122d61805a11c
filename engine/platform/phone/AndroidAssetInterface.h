#pragma once

// The Android asset manager functions resolved by name from "libandroid.so" at run time, with the
// platform's C signatures. The one that takes a Java object is declared where JNI is at hand.

#include <sys/types.h>

#include <cstddef>

extern "C" {

struct AAssetManager;
struct AAsset;

typedef AAsset* (*AAssetManagerOpenFunction)(AAssetManager* manager, const char* fileName, int mode);
typedef off_t (*AAssetGetLengthFunction)(AAsset* asset);
typedef int (*AAssetReadFunction)(AAsset* asset, void* buffer, size_t count);
typedef void (*AAssetCloseFunction)(AAsset* asset);

}  // extern "C"

inline constexpr int AASSET_MODE_UNKNOWN = 0;
