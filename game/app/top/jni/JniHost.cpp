/*
 * Carries out the game's host requests by calling Java. Activity requests go through
 * callActivity(), which looks up the static method, calls it and drops any exception, so a failure
 * never reaches the game. Purchases and preferences are handed to their own JNI helpers, with keys
 * and product ids as C strings and string values whole.
 */
#include "app/top/jni/JniHost.h"

#include "app/top/jni/JniStaticCall.h"
#include "app/top/jni/JniUtils.h"
#include "app/top/jni/PreferencesJni.h"
#include "app/top/jni/PurchaseJni.h"

namespace {

// Calls a static void method of the activity. args may stay null only for a signature without
// parameters; otherwise it must hold one jvalue per parameter, in order. If the lookup fails,
// nothing is called.
void callActivity(const char* methodName, const char* signature, const jvalue* args = nullptr) {
    JniStaticCall call(JniUtils::ACTIVITY_CLASS_NAME, methodName, signature);
    if (!call) return;
    call.env()->CallStaticVoidMethodA(call.classRef(), call.method(), args);
    // Called for its effect, not its answer: it clears an exception the method threw, since most
    // JNI calls are not allowed while one is pending.
    call.threw();
}

}  // namespace

JniHost& JniHost::getInstance() {
    static JniHost host;
    return host;
}

void JniHost::rateGame() {
    callActivity(JniUtils::ACTIVITY_RATE_GAME_METHOD_NAME, JniUtils::ACTIVITY_RATE_GAME_METHOD_SIGNATURE);
}

void JniHost::moreGame() {
    callActivity(JniUtils::ACTIVITY_MORE_GAME_METHOD_NAME, JniUtils::ACTIVITY_MORE_GAME_METHOD_SIGNATURE);
}

void JniHost::setAdViewVisibility(bool visible, int position) {
    // The two values match the (II)V signature: the view's visibility, 0 to show and 8 to hide,
    // then the position unchanged.
    const jvalue args[] = {{.i = visible ? JniUtils::VIEW_VISIBLE : JniUtils::VIEW_GONE}, {.i = position}};
    callActivity(JniUtils::ACTIVITY_SET_AD_VIEW_VISIBILITY_METHOD_NAME,
                 JniUtils::ACTIVITY_SET_AD_VIEW_VISIBILITY_METHOD_SIGNATURE, args);
}

void JniHost::showAd() {
    callActivity(JniUtils::ACTIVITY_SHOW_AD_METHOD_NAME, JniUtils::ACTIVITY_SHOW_AD_METHOD_SIGNATURE);
}

// As a C string, the id ends at its first NUL character.
void JniHost::purchaseItem(const std::string& productId) { purchaseItemJNI(productId.c_str()); }

void JniHost::purchaseItemWithPayload(const std::string& productId, const std::string& payload) {
    purchaseItemWithDeveloperPayloadJNI(productId.c_str(), payload.c_str());
}

bool JniHost::getBoolForKey(const std::string& key, bool defaultValue) {
    return getBoolForKeyJNI(key.c_str(), defaultValue);
}

int JniHost::getIntForKey(const std::string& key, int defaultValue) {
    return getIntForKeyJNI(key.c_str(), defaultValue);
}

float JniHost::getFloatForKey(const std::string& key, float defaultValue) {
    return getFloatForKeyJNI(key.c_str(), defaultValue);
}

std::string JniHost::getStringForKey(const std::string& key, const std::string& defaultValue) {
    return getStringForKeyJNI(key.c_str(), defaultValue);
}

bool JniHost::setBoolForKey(const std::string& key, bool value) {
    return setBoolForKeyJNI(key.c_str(), value);
}

bool JniHost::setIntForKey(const std::string& key, int value) { return setIntForKeyJNI(key.c_str(), value); }

bool JniHost::setFloatForKey(const std::string& key, float value) {
    return setFloatForKeyJNI(key.c_str(), value);
}

// The key is passed as a C string, but the value as a std::string that keeps its full length.
bool JniHost::setStringForKey(const std::string& key, const std::string& value) {
    return setStringForKeyJNI(key.c_str(), value);
}

bool JniHost::setValuesForKeys(const PreferenceBatch& values) { return setValuesForKeysJNI(values); }
