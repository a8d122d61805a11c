// The activity's asset manager, handed over through a native method of the activity class.
#include <jni.h>

#include "audio/JavaAssetManager.h"
#include "engine/base/Log.h"
#include "engine/platform/phone/AndroidLibrary.h"
#include "engine/platform/phone/PhoneAssets.h"

namespace {

// The native manager lives as long as its Java object, which this reference keeps.
jobject g_javaManager = nullptr;

void forgetAssetManager(JNIEnv* env) {
    engine::setPhoneAssetManager(nullptr);
    if (g_javaManager) env->DeleteGlobalRef(g_javaManager);
    g_javaManager = nullptr;
}

}  // namespace

extern "C" JNIEXPORT void JNICALL
Java_com_tessel_game_korvalo_Korvalo_nativeSetAssetManager(JNIEnv* env, jclass, jobject manager) {
    forgetAssetManager(env);
    auto fromJava = engine::androidFunctionAs<AAssetManagerFromJavaFunction>("AAssetManager_fromJava");
    if (!manager || !fromJava) {
        engine::log(engine::LogPriority::ERROR, engine::LogTag::IO, "no asset manager: %s",
                    manager ? "the platform's Android library is missing" : "the activity passed none");
        return;
    }
    g_javaManager = env->NewGlobalRef(manager);
    AAssetManager* native = fromJava(env, g_javaManager);
    if (!native) {
        engine::log(engine::LogPriority::ERROR, engine::LogTag::IO, "no asset manager behind the activity's");
        forgetAssetManager(env);
        return;
    }
    engine::setPhoneAssetManager(native);
}
