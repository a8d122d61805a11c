// Native methods of the engine's renderer class in a Java host. Input reaches the game on the
// rendering thread, whichever thread the host calls from.
#include <jni.h>

#include <string>
#include <vector>

#include "app/PlatformAudio.h"
#include "app/RenderThreadInput.h"
#include "app/top/NativeEntries.h"
#include "audio/AndroidLog.h"

namespace {

// Copies three parallel Java arrays into touch points, pairing them by index. The ids set the
// count: 2 ids with 3 xs and 3 ys give 2 points, while 3 ids with 2 xs give an empty list. A null
// array also gives an empty list.
std::vector<engine::TouchPoint> touchPoints(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    if (!ids || !xs || !ys) return {};
    const jsize count = env->GetArrayLength(ids);
    // Checked before copying, because reading a region past an array's end would raise a Java
    // exception and leave it pending.
    if (env->GetArrayLength(xs) < count || env->GetArrayLength(ys) < count) return {};
    std::vector<jint> idValues(static_cast<std::size_t>(count));
    std::vector<jfloat> xValues(static_cast<std::size_t>(count));
    std::vector<jfloat> yValues(static_cast<std::size_t>(count));
    env->GetIntArrayRegion(ids, 0, count, idValues.data());
    env->GetFloatArrayRegion(xs, 0, count, xValues.data());
    env->GetFloatArrayRegion(ys, 0, count, yValues.data());
    std::vector<engine::TouchPoint> points;
    for (std::size_t i = 0; i < idValues.size(); ++i) points.push_back({idValues[i], xValues[i], yValues[i]});
    return points;
}

}  // namespace

extern "C" {

// A launch that cannot happen is logged and thrown to the host as an IllegalStateException.
JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeInit(JNIEnv* env, jclass, jint width,
                                                                         jint height) {
    // Comes before surfaceCreated(), since a first launch already preloads sounds.
    installPlatformAudio();
    // Also done before the launch. It runs again for every new surface, because the host calls
    // this method each time.
    RenderThreadInput::renderThreadStarted();
    std::string problem;
    if (NativeEntries::surfaceCreated(width, height, &problem)) return;
    androidLog(ANDROID_LOG_ERROR, "Korvalo", "%s", problem.c_str());
    // ThrowNew only marks the exception as pending; Java sees it when this method returns. If the
    // class is not found, FindClass has left an exception of its own pending instead.
    if (jclass failure = env->FindClass("java/lang/IllegalStateException"))
        env->ThrowNew(failure, problem.c_str());
}

// The frame is ended by the host's surface: the activity's GL view swaps once this returns, and
// waiting here for the GPU as well would stall the pipeline a swap keeps full.
JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    // Comes before drawing, so that input queued since the last frame already counts in this one.
    RenderThreadInput::playQueued();
    NativeEntries::drawFrame();
}

JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                 jfloat x, jfloat y) {
    // The values are captured by copy, since the lambda may run after this call has returned. One
    // finger goes down per call, so the list holds a single point.
    RenderThreadInput::deliver([=] { NativeEntries::touchesBegin({{id, x, y}}); });
}

JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                                jintArray ids, jfloatArray xs,
                                                                                jfloatArray ys) {
    // The capture runs touchPoints() at once, on the calling thread, because env and the array
    // references are valid only there and only during this call. The lambda then carries plain C++
    // values. Arrays that do not match still deliver a move, with no points.
    RenderThreadInput::deliver(
        [points = touchPoints(env, ids, xs, ys)] { NativeEntries::touchesMove(points); });
}

JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                               jfloat x, jfloat y) {
    // As with a touch that begins, one finger is lifted per call and its values travel by copy.
    RenderThreadInput::deliver([=] { NativeEntries::touchesEnd({{id, x, y}}); });
}

JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                  jintArray ids,
                                                                                  jfloatArray xs,
                                                                                  jfloatArray ys) {
    // The arrays are read before delivery here too, for the same reason as in a move.
    RenderThreadInput::deliver(
        [points = touchPoints(env, ids, xs, ys)] { NativeEntries::touchesCancel(points); });
}

JNIEXPORT jboolean JNICALL Java_org_korvalo_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                jint keyCode) {
    // The host needs its answer now, perhaps before the key is played, so handlesKey() decides
    // instead of keyDown()'s result. Key code 4 goes on to delivery, while 24 answers JNI_FALSE at
    // once and is never delivered. A handled key still answers false if deliver() does.
    const bool handled = NativeEntries::handlesKey(keyCode) &&
                         RenderThreadInput::deliver([keyCode] { NativeEntries::keyDown(keyCode); });
    return handled ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    // Delivered like input, because pausing stops the Director's animation and may pause the run,
    // both of which the rendering thread uses.
    RenderThreadInput::deliver([] { NativeEntries::pause(); });
}

JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    RenderThreadInput::deliver([] { NativeEntries::resume(); });
}

JNIEXPORT void JNICALL Java_org_korvalo_engine_EngineRenderer_nativeAccelerometer(JNIEnv*, jclass, jfloat x,
                                                                                  jfloat y, jfloat z,
                                                                                  jlong timestamp) {
    // The timestamp goes from nanoseconds to seconds: 1500000000 becomes 1.5.
    RenderThreadInput::deliver(
        [=] { NativeEntries::accelerometer(x, y, z, static_cast<double>(timestamp) / 1e9); });
}

}  // extern "C"
