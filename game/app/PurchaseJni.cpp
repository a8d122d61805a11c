/*
 * Starts a purchase through one static Java call; a null id or failed lookup returns early, and a
 * Java exception is cleared.
 */
#include "app/PurchaseJni.h"

#include "app/JniStaticCall.h"
#include "app/JniUtils.h"

void purchaseItemJNI(const char* id) {
    JniStaticCall call(JniUtils::PURCHASE_HELPER_CLASS_NAME, "purchaseItem", "(Ljava/lang/String;)V");
    if (!call || !id) return;
    jstring javaId = call.newString(id);
    if (!javaId) return;
    const jvalue args[] = {{.l = javaId}};
    call.env()->CallStaticVoidMethodA(call.classRef(), call.method(), args);
    call.threw();
}
