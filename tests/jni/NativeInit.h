#pragma once

#include <string>

#include "JvmTest.h"

// Calls the renderer's nativeInit as the host does when its surface is first created; the message
// of the exception it threw, cleared, or empty if it threw none.
inline std::string nativeInitFailure(int width = 1024, int height = 614) {
    JNIEnv* env = Jvm::env();
    jclass renderer = env->FindClass(RENDERER);
    env->CallStaticVoidMethod(renderer, env->GetStaticMethodID(renderer, "nativeInit", "(II)V"), width,
                              height);
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    env->ExceptionClear();
    jclass type = env->GetObjectClass(thrown);
    auto message = static_cast<jstring>(
        env->CallObjectMethod(thrown, env->GetMethodID(type, "getMessage", "()Ljava/lang/String;")));
    if (!message) return "no message";
    const char* text = env->GetStringUTFChars(message, nullptr);
    std::string failure = text;
    env->ReleaseStringUTFChars(message, text);
    return failure;
}
