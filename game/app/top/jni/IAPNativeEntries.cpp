// Native methods of the host activity for its billing: Java values in, IAPEntries calls out. The
// billing library calls back on threads of its own choosing; whatever changes the game's state goes
// to the rendering thread, so that it never races the game's own writes.
#include <jni.h>

#include <optional>
#include <string>

#include "app/RenderThreadInput.h"
#include "app/top/jni/JniUtils.h"
#include "ui/store/IAPEntries.h"

namespace {

// Far above any product id or localized price: a longer host string is refused unread.
constexpr jsize MAX_HOST_STRING_LENGTH = 256;

// A string with a NUL inside would reach the game cut short, as another, shorter id: refused.
std::optional<std::string> readHostString(JNIEnv* env, jstring string) {
    if (!env || !string || env->GetStringLength(string) > MAX_HOST_STRING_LENGTH) return std::nullopt;
    std::string text = JniUtils::toUtf8(env, string);
    if (text.find('\0') != std::string::npos) return std::nullopt;
    return text;
}

const char* orNull(const std::optional<std::string>& string) { return string ? string->c_str() : nullptr; }

jobjectArray newStringArray(JNIEnv* env, const std::vector<std::string>& strings) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(strings.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (jsize i = 0; array && i < static_cast<jsize>(strings.size()); ++i) {
        jstring element = JniUtils::newJavaString(env, strings[static_cast<std::size_t>(i)]);
        if (!element) {
            env->DeleteLocalRef(array);
            return nullptr;
        }
        env->SetObjectArrayElement(array, i, element);
        env->DeleteLocalRef(element);
    }
    return array;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_tessel_game_korvalo_Korvalo_nativeOnBuy(JNIEnv* env, jobject, jstring id) {
    RenderThreadInput::deliverAlways([id = readHostString(env, id)] { IAPEntries::onBuy(orNull(id)); });
}

JNIEXPORT jobjectArray JNICALL Java_com_tessel_game_korvalo_Korvalo_nativeGetSkuList(JNIEnv* env, jobject) {
    return newStringArray(env, IAPEntries::getSkuList());
}

JNIEXPORT void JNICALL Java_com_tessel_game_korvalo_Korvalo_nativeSetSkuPrice(JNIEnv* env, jobject,
                                                                              jstring id, jstring price) {
    RenderThreadInput::deliverAlways([id = readHostString(env, id), price = readHostString(env, price)] {
        IAPEntries::setSkuPrice(orNull(id), orNull(price));
    });
}

JNIEXPORT void JNICALL Java_com_tessel_game_korvalo_Korvalo_nativeQueryInventoryStarted(JNIEnv*, jobject) {
    RenderThreadInput::deliverAlways([] { IAPEntries::queryInventoryStarted(); });
}

JNIEXPORT void JNICALL Java_com_tessel_game_korvalo_Korvalo_nativeQueryInventoryFinished(JNIEnv*, jobject,
                                                                                         jboolean success) {
    RenderThreadInput::deliverAlways([ok = success != JNI_FALSE] { IAPEntries::queryInventoryFinished(ok); });
}

}  // extern "C"
