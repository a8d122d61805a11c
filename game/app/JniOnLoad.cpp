/*
 * Hands the Java VM to JniUtils when the library is loaded and reports JNI 1.4 as the version
 * needed.
 */
#include <jni.h>

#include "app/JniUtils.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JniUtils::setJavaVM(vm);
    return JNI_VERSION_1_4;
}
