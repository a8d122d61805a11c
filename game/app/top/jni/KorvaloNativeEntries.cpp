// Native methods of the host activity class.
#include <jni.h>

#include "app/GameStatus.h"
#include "app/top/NativeEntries.h"
#include "audio/AudioUtil.h"

extern "C" {

// Lets the host activity silence all audio when its window loses focus, ask whether an ad should
// be shown, and record in GameStatus whether one is loaded. Regaining focus restarts no sound
// here.
JNIEXPORT void JNICALL Java_com_tessel_game_korvalo_Korvalo_saveWindowHasFocus(JNIEnv*, jobject,
                                                                               jboolean hasFocus) {
    if (!hasFocus) AudioUtil::stopAll();
}

JNIEXPORT jboolean JNICALL Java_com_tessel_game_korvalo_Korvalo_shouldShowAd(JNIEnv*, jobject) {
    return NativeEntries::shouldShowAd() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_tessel_game_korvalo_Korvalo_setShowAd(JNIEnv*, jobject, jboolean loaded) {
    GameStatus::p_isAdLoaded = loaded != JNI_FALSE;
}

}  // extern "C"
