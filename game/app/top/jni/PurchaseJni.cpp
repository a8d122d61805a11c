/*
 * Starts a purchase through the billing helper's static purchaseItem method, choosing its
 * one-string or two-string form by signature.
 */
#include "app/top/jni/PurchaseJni.h"

#include <initializer_list>
#include <vector>

#include "app/top/jni/JniStaticCall.h"
#include "app/top/jni/JniUtils.h"

namespace {

void callPurchaseItem(const char* signature, std::initializer_list<const char*> arguments) {
    for (const char* argument : arguments) {
        if (!argument) return;
    }
    JniStaticCall call(JniUtils::PURCHASE_HELPER_CLASS_NAME, "purchaseItem", signature);
    if (!call) return;
    // The signature must name exactly as many strings as arguments holds, because JNI takes the
    // count from it.
    std::vector<jvalue> args;
    for (const char* argument : arguments) {
        jstring string = call.newString(argument);
        if (!string) return;
        args.push_back({.l = string});
    }
    call.env()->CallStaticVoidMethodA(call.classRef(), call.method(), args.data());
    // An exception from the helper is not reported to the caller.
    call.threw();
}

}  // namespace

void purchaseItemJNI(const char* id) { callPurchaseItem("(Ljava/lang/String;)V", {id}); }

void purchaseItemWithDeveloperPayloadJNI(const char* id, const char* payload) {
    callPurchaseItem("(Ljava/lang/String;Ljava/lang/String;)V", {id, payload});
}
