/*
 * Prepares the native side when the VM loads the library: platform, VM pointer, Host, then asset
 * source.
 */
#include <jni.h>

#include "app/top/jni/JniHost.h"
#include "app/top/jni/JniUtils.h"
#include "audio/OpenSLSoundPool.h"
#include "engine/platform/Platform.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::startPlatform();
    // Until this is set, every JNI lookup made through JniUtils fails.
    JniUtils::setJavaVM(vm);
    Host::setInstance(&JniHost::getInstance());
    setJavaAssetSource(vm, JniUtils::ACTIVITY_CLASS_NAME);
    return JNI_VERSION_1_4;
}
