#pragma once

#include <jni.h>

#include <string>

#include "data/HostCalls.h"

// Calls into the host activity. Every call looks its class and static method up anew; a lookup
// that fails skips the call. The calls the screens make are HostCalls', reached here as well.
class JniUtils : public HostCalls {
  public:
    struct JniMethodInfo {
        JNIEnv* env = nullptr;
        jclass classID = nullptr;
        jmethodID methodID = nullptr;
    };

    static constexpr const char* ACTIVITY_CLASS_NAME = "com/tessel/game/korvalo/Korvalo";
    static constexpr const char* ACTIVITY_SET_AD_VIEW_VISIBILITY_METHOD_NAME = "setAdViewVisibility";
    static constexpr const char* ACTIVITY_SET_AD_VIEW_VISIBILITY_METHOD_SIGNATURE = "(II)V";
    static constexpr const char* ACTIVITY_RATE_GAME_METHOD_NAME = "rateGame";
    static constexpr const char* ACTIVITY_RATE_GAME_METHOD_SIGNATURE = "()V";
    static constexpr const char* ACTIVITY_MORE_GAME_METHOD_NAME = "moreGame";
    static constexpr const char* ACTIVITY_MORE_GAME_METHOD_SIGNATURE = "()V";
    static constexpr const char* ACTIVITY_SHOW_AD_METHOD_NAME = "showAd";
    static constexpr const char* ACTIVITY_SHOW_AD_METHOD_SIGNATURE = "()V";
    static constexpr const char* PREFERENCES_HELPER_CLASS_NAME = "com/tessel/game/korvalo/PreferencesHelper";
    static constexpr const char* PURCHASE_HELPER_CLASS_NAME = "com/tessel/game/billing/PurchaseHelper";

    static constexpr jint VIEW_VISIBLE = 0;
    static constexpr jint VIEW_GONE = 8;

    // TODO(engine JNI support): take the VM from the engine once it keeps one; JNI_OnLoad sets it.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment (JNI 1.4), attaching the thread if needed; null without a VM
    // or when attaching fails. A thread attached here is detached when it exits.
    static JNIEnv* getJNIEnv();
    // Fills info only on success; a failed lookup leaves no pending exception behind.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    // Java strings carry UTF-16; these convert from and to real UTF-8 (not JNI's modified form), so
    // any byte string, even malformed, crosses safely (bad sequences become U+FFFD).
    static jstring newJavaString(JNIEnv* env, const std::string& utf8);
    static std::string toUtf8(JNIEnv* env, jstring string);
};
