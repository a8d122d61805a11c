/*
 * Finds the calling thread's JNI environment, looks up static methods and converts strings, all
 * through the one VM pointer that JNI_OnLoad stores. Failures come back as null, false or an empty
 * string with the Java exception cleared, so callers need only test the result.
 */
#include "app/top/jni/JniUtils.h"

#include "app/Utf16.h"

namespace {

JavaVM* g_javaVM = nullptr;

// An attached native thread keeps the VM from shutting down, so it leaves when the thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};

// Its vm stays null on threads that were attached elsewhere, such as Java's own, so those are
// never detached here.
thread_local ThreadAttachment t_attachment;

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JNIEnv* env = nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_4, nullptr, nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    // Set only after a successful attach; this is what makes the thread detach when it ends.
    t_attachment.vm = vm;
    return env;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void JniUtils::setJavaVM(JavaVM* vm) { g_javaVM = vm; }

JavaVM* JniUtils::getJavaVM() { return g_javaVM; }

JNIEnv* JniUtils::getJNIEnv() {
    JavaVM* vm = g_javaVM;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    switch (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4)) {
        case JNI_OK:
            return env;
        case JNI_EDETACHED:
            return attachCurrentThread(vm);
        // The VM does not support the requested JNI version, so attaching would not help.
        default:
            return nullptr;
    }
}

bool JniUtils::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                   const char* signature) {
    JNIEnv* env = getJNIEnv();
    if (!env || !className || !methodName || !signature) return false;
    jclass classID = env->FindClass(className);
    if (clearException(env) || !classID) return false;
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (clearException(env) || !methodID) {
        // On success the class reference passes to the caller, who must delete it, as
        // JniStaticCall's destructor does.
        env->DeleteLocalRef(classID);
        return false;
    }
    info = {env, classID, methodID};
    return true;
}

jstring JniUtils::newJavaString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    const std::u16string utf16 = utf8ToUtf16(utf8);
    jstring string =
        env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (clearException(env)) return nullptr;
    return string;
}

std::string JniUtils::toUtf8(JNIEnv* env, jstring string) {
    if (!env || !string) return {};
    // The length counts UTF-16 units, not characters: an emoji outside the basic plane takes 2.
    // The text is copied into this buffer, so there is nothing to release afterwards.
    std::u16string utf16(static_cast<std::size_t>(env->GetStringLength(string)), u'\0');
    env->GetStringRegion(string, 0, static_cast<jsize>(utf16.size()), reinterpret_cast<jchar*>(utf16.data()));
    if (clearException(env)) return {};
    return utf16ToUtf8(utf16);
}
