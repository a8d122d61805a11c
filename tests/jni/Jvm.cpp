/*
 * Starts a Java VM inside the test process and runs static Java methods in it for the tests. The
 * first call to Jvm::env or Jvm::preferencesDirectory builds the VM, and later calls share it. The
 * call helpers follow one path: look up the class and method, pass the variadic arguments on,
 * report an exception as a test failure, then free the class reference. A failed lookup ends the
 * call early with a zero, false or empty result.
 */
#include "Jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <filesystem>

#include "app/top/jni/JniUtils.h"
#include "support/TemporaryDirectory.h"

// The JVM raises SIGSEGV on purpose (null checks, safepoints) and keeps memory the leak checker
// would report, so the sanitizer leaves both signals and leaks to it. libjsig, linked ahead of
// libc, makes any handler installed later chain with the JVM's.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

struct Vm {
    // The option strings are named locals because the options hold bare pointers into them, which
    // must last until JNI_CreateJavaVM returns.
    Vm() {
        const std::string classPath = "-Djava.class.path=" KORVALO_TEST_CLASS_PATH;
        const std::string libraryPath = "-Djava.library.path=" KORVALO_NATIVE_LIBRARY_DIR;
        const std::string preferences = "-Dkorvalo.preferences.dir=" + directory.path().string();
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>(libraryPath.c_str()), nullptr},
                                  {const_cast<char*>(preferences.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        // JNI_FALSE means that an option the VM does not know makes the start fail instead of
        // being ignored.
        JavaVMInitArgs args{JNI_VERSION_1_8, std::size(options), options, JNI_FALSE};
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "cannot start the Java VM\n");
            std::abort();
        }
    }

    // Members are built before the constructor body, which needs this path for its option.
    TemporaryDirectory directory;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
};

Vm& vm() {
    static Vm instance;
    return instance;
}

struct StaticMethod {
    jclass type = nullptr;
    jmethodID method = nullptr;
};

// A failed lookup leaves method null and its exception reported and cleared; callers must test
// method before use. On success the caller frees type.
StaticMethod find(const char* className, const char* method, const char* signature) {
    JNIEnv* env = Jvm::env();
    StaticMethod found;
    found.type = env->FindClass(className);
    if (found.type) found.method = env->GetStaticMethodID(found.type, method, signature);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        ADD_FAILURE() << "no method " << className << "." << method << signature;
    }
    return found;
}

void expectNoException(const char* method) {
    JNIEnv* env = Jvm::env();
    if (!env->ExceptionCheck()) return;
    env->ExceptionDescribe();
    ADD_FAILURE() << method << " threw";
}

}  // namespace

// A JNIEnv is valid only on its own thread, here the one that made the first call, so tests must
// call Java from that thread.
JNIEnv* Jvm::env() { return vm().env; }

const std::string& Jvm::preferencesDirectory() {
    static const std::string path = vm().directory.path().string();
    return path;
}

// Nothing checks the arguments against the signature, so they must match it: "(IFF)V" takes an int
// and two floats.
void Jvm::callVoid(const char* className, const char* method, const char* signature, ...) {
    const StaticMethod found = find(className, method, signature);
    if (!found.method) return;
    va_list args;
    va_start(args, signature);
    env()->CallStaticVoidMethodV(found.type, found.method, args);
    va_end(args);
    expectNoException(method);
    // A run that renders 3600 frames in one test would otherwise pile up a class reference per
    // call in a local frame made for 64.
    env()->DeleteLocalRef(found.type);
}

jboolean Jvm::callBoolean(const char* className, const char* method, const char* signature, ...) {
    const StaticMethod found = find(className, method, signature);
    if (!found.method) return JNI_FALSE;
    va_list args;
    va_start(args, signature);
    const jboolean result = env()->CallStaticBooleanMethodV(found.type, found.method, args);
    va_end(args);
    expectNoException(method);
    env()->DeleteLocalRef(found.type);
    return result;
}

jint Jvm::callInt(const char* className, const char* method, const char* signature, ...) {
    const StaticMethod found = find(className, method, signature);
    if (!found.method) return 0;
    va_list args;
    va_start(args, signature);
    const jint result = env()->CallStaticIntMethodV(found.type, found.method, args);
    va_end(args);
    expectNoException(method);
    env()->DeleteLocalRef(found.type);
    return result;
}

std::vector<std::string> Jvm::callStrings(const char* className, const char* method) {
    const StaticMethod found = find(className, method, "()[Ljava/lang/String;");
    std::vector<std::string> strings;
    if (!found.method) return strings;
    auto array = static_cast<jobjectArray>(env()->CallStaticObjectMethod(found.type, found.method));
    expectNoException(method);
    // The array is null if the call threw, and the loop is then skipped.
    for (jsize i = 0; array && i < env()->GetArrayLength(array); ++i) {
        auto element = static_cast<jstring>(env()->GetObjectArrayElement(array, i));
        strings.push_back(JniUtils::toUtf8(env(), element));
        env()->DeleteLocalRef(element);
    }
    env()->DeleteLocalRef(array);
    env()->DeleteLocalRef(found.type);
    return strings;
}

jstring Jvm::string(const char* utf8) { return JniUtils::newJavaString(env(), utf8); }
