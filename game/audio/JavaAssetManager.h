#pragma once

#include <jni.h>

#include "engine/platform/phone/AndroidAssetInterface.h"

// The native asset manager behind the activity's Java one, as "libandroid.so" exports it.
extern "C" typedef AAssetManager* (*AAssetManagerFromJavaFunction)(JNIEnv* env, jobject assetManager);
