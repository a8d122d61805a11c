/*
 * Reads and writes saved preferences through static methods of a Java helper class. The single-key
 * functions build a PreferenceCall, which looks up the method and makes the Java key, then pass
 * their arguments as a jvalue array and check for a Java exception before trusting the outcome.
 * Reads fall back to the caller's default; writes finish in wrote(), whose shared flag limits the
 * logging. A batch goes over as three parallel string arrays in one call.
 */
#include "app/top/jni/PreferencesJni.h"

#include <cstdio>
#include <variant>

#include "app/top/jni/JniStaticCall.h"
#include "app/top/jni/JniUtils.h"
#include "audio/AndroidLog.h"

namespace {

struct PreferenceCall : JniStaticCall {
    // The base class is built before javaKey, so *this can already tell whether the method was
    // found. A missing method, a null key or a failed string all leave javaKey null, which is what
    // ready() tests.
    PreferenceCall(const char* methodName, const char* signature, const char* key)
        : JniStaticCall(JniUtils::PREFERENCES_HELPER_CLASS_NAME, methodName, signature),
          javaKey(*this && key ? newString(key) : nullptr) {}

    bool ready() const { return javaKey != nullptr; }

    jstring javaKey;
};

constexpr const char* LOG_TAG = "Korvalo";

// Said once for each spell of failed writes, not once for every coin while the store is down.
bool s_writesFailing = false;

// Whether the write the call made went through; a failure is logged with what the store threw.
bool wrote(const JniStaticCall& call, const std::string& what) {
    const std::string thrown = call.takeException();
    if (!thrown.empty() && !s_writesFailing)
        androidLog(ANDROID_LOG_ERROR, LOG_TAG, "cannot save %s in the preferences: %s", what.c_str(),
                   thrown.c_str());
    // The flag is shared by all keys and cleared by any success: for writes that fail, fail,
    // succeed and fail, only the first and the last are logged.
    s_writesFailing = !thrown.empty();
    return thrown.empty();
}

bool store(const char* methodName, const char* signature, const char* key, jvalue value) {
    PreferenceCall call(methodName, signature, key);
    // Returning here bypasses wrote(), so a missing helper neither logs in this function nor
    // changes s_writesFailing.
    if (!call.ready()) return false;
    const jvalue args[] = {{.l = call.javaKey}, value};
    call.env()->CallStaticVoidMethodA(call.classRef(), call.method(), args);
    return wrote(call, std::string("\"") + key + "\"");
}

struct TypedText {
    const char* type;
    std::string text;
};

// Floats as nine significant digits: enough for any float to read back as itself.
TypedText typedText(const PreferenceValue::Value& value) {
    struct Writer {
        TypedText operator()(bool v) const { return {"bool", v ? "true" : "false"}; }
        TypedText operator()(int v) const { return {"int", std::to_string(v)}; }
        TypedText operator()(float v) const {
            char text[32];
            // For example, 0.1f becomes "0.100000001".
            std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
            return {"float", text};
        }
        TypedText operator()(const std::string& v) const { return {"string", v}; }
    };
    return std::visit(Writer{}, value);
}

}  // namespace

bool getBoolForKeyJNI(const char* key, bool defaultValue) {
    PreferenceCall call("getBoolForKey", "(Ljava/lang/String;Z)Z", key);
    if (!call.ready()) return defaultValue;
    const jvalue args[] = {{.l = call.javaKey},
                           {.z = static_cast<jboolean>(defaultValue ? JNI_TRUE : JNI_FALSE)}};
    const jboolean result = call.env()->CallStaticBooleanMethodA(call.classRef(), call.method(), args);
    // After an exception the returned value means nothing, so threw() is asked before the result
    // is used.
    return call.threw() ? defaultValue : result == JNI_TRUE;
}

int getIntForKeyJNI(const char* key, int defaultValue) {
    PreferenceCall call("getIntForKey", "(Ljava/lang/String;I)I", key);
    if (!call.ready()) return defaultValue;
    const jvalue args[] = {{.l = call.javaKey}, {.i = defaultValue}};
    const jint result = call.env()->CallStaticIntMethodA(call.classRef(), call.method(), args);
    return call.threw() ? defaultValue : result;
}

float getFloatForKeyJNI(const char* key, float defaultValue) {
    PreferenceCall call("getFloatForKey", "(Ljava/lang/String;F)F", key);
    if (!call.ready()) return defaultValue;
    const jvalue args[] = {{.l = call.javaKey}, {.f = defaultValue}};
    const jfloat result = call.env()->CallStaticFloatMethodA(call.classRef(), call.method(), args);
    return call.threw() ? defaultValue : result;
}

std::string getStringForKeyJNI(const char* key, const std::string& defaultValue) {
    PreferenceCall call("getStringForKey", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", key);
    if (!call.ready()) return defaultValue;
    jstring javaDefault = call.newString(defaultValue);
    if (!javaDefault) return defaultValue;
    const jvalue args[] = {{.l = call.javaKey}, {.l = javaDefault}};
    auto result =
        static_cast<jstring>(call.env()->CallStaticObjectMethodA(call.classRef(), call.method(), args));
    // The exception check comes before any further use of the environment, since most JNI calls
    // are not allowed while an exception is pending.
    if (call.threw()) return defaultValue;
    call.own(result);
    // A null returned without an exception also gives the default.
    return result ? JniUtils::toUtf8(call.env(), result) : defaultValue;
}

bool setBoolForKeyJNI(const char* key, bool value) {
    return store("setBoolForKey", "(Ljava/lang/String;Z)V", key,
                 {.z = static_cast<jboolean>(value ? JNI_TRUE : JNI_FALSE)});
}

bool setIntForKeyJNI(const char* key, int value) {
    return store("setIntForKey", "(Ljava/lang/String;I)V", key, {.i = value});
}

bool setFloatForKeyJNI(const char* key, float value) {
    return store("setFloatForKey", "(Ljava/lang/String;F)V", key, {.f = value});
}

bool setStringForKeyJNI(const char* key, const std::string& value) {
    PreferenceCall call("setStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V", key);
    if (!call.ready()) return false;
    // The value needs a Java string made by the call object itself, so this function repeats the
    // steps of store(), which takes a finished jvalue.
    jstring javaValue = call.newString(value);
    if (!javaValue) return false;
    const jvalue args[] = {{.l = call.javaKey}, {.l = javaValue}};
    call.env()->CallStaticVoidMethodA(call.classRef(), call.method(), args);
    return wrote(call, std::string("\"") + key + "\"");
}

bool setValuesForKeysJNI(const PreferenceBatch& values) {
    JniStaticCall call(JniUtils::PREFERENCES_HELPER_CLASS_NAME, "setValuesForKeys",
                       "([Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
    if (!call) return false;
    JNIEnv* env = call.env();
    // A failed class lookup or allocation leaves a Java exception pending, so every early exit
    // after this point goes through threw(). These exits skip wrote() and leave s_writesFailing as
    // it was.
    auto fail = [&call] {
        call.threw();
        return false;
    };
    jclass stringClass = env->FindClass("java/lang/String");
    if (!stringClass) return fail();
    call.own(stringClass);
    const auto size = static_cast<jsize>(values.size());
    jobjectArray columns[3] = {};
    for (jobjectArray& column : columns) {
        column = env->NewObjectArray(size, stringClass, nullptr);
        if (!column) return fail();
        call.own(column);
    }
    for (jsize i = 0; i < size; ++i) {
        // Index i means the same value in all three arrays: the int 5 under key "a" becomes "a",
        // "int" and "5".
        const TypedText typed = typedText(values[i].value);
        const std::string row[3] = {values[i].key, typed.type, typed.text};
        for (int column = 0; column < 3; ++column) {
            jstring text = JniUtils::newJavaString(env, row[column]);
            if (!text) return fail();
            env->SetObjectArrayElement(columns[column], i, text);
            // Local references would otherwise pile up until the native method returns: 200 values
            // would hold 600 strings, and the table for them is limited.
            env->DeleteLocalRef(text);
        }
    }
    const jvalue args[] = {{.l = columns[0]}, {.l = columns[1]}, {.l = columns[2]}};
    env->CallStaticVoidMethodA(call.classRef(), call.method(), args);
    // front() is valid only for a non-empty batch. An empty one still reaches the helper, with
    // arrays of length zero.
    return wrote(call,
                 values.empty() ? "nothing" : "\"" + values.front().key + "\" and the values saved with it");
}
