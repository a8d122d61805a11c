#pragma once

#include <jni.h>

#include <set>
#include <string>
#include <vector>

namespace fake {

// A Java VM with just the host side the effect pool reads assets through: one support class whose
// static "getAssetManager" returns an asset manager object. It checks the JNI rules the pool must
// keep: local references deleted, no call while an exception is pending, threads attached.
class JavaVMStandIn {
  public:
    static constexpr const char* SUPPORT_CLASS = "org/korvalo/engine/AssetSupport";

    JavaVMStandIn();
    ~JavaVMStandIn();
    JavaVMStandIn(const JavaVMStandIn&) = delete;
    JavaVMStandIn& operator=(const JavaVMStandIn&) = delete;

    JavaVM* vm() { return &m_vm; }
    void removeSupportClass() { m_hasClass = false; }
    void removeAssetManagerMethod() { m_hasMethod = false; }

    bool isCurrentThreadAttached() const;
    std::size_t liveLocalReferences() const { return m_localReferences.size(); }
    bool exceptionPending() const { return m_exceptionPending; }
    const std::vector<std::string>& misuses() const { return m_misuses; }

  private:
    static JavaVMStandIn& current();
    static jint getEnv(JavaVM* vm, void** env, jint version);
    static jint attachCurrentThread(JavaVM* vm, void** env, void* args);
    static jclass findClass(JNIEnv* env, const char* name);
    static jmethodID getStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature);
    static jobject callStaticObjectMethodV(JNIEnv* env, jclass cls, jmethodID method, va_list args);
    static void deleteLocalRef(JNIEnv* env, jobject object);
    static jboolean exceptionCheck(JNIEnv* env);
    static void exceptionClear(JNIEnv* env);

    jclass newLocalReference();
    bool checkCall(const char* call);
    bool isLive(jobject object) const { return m_localReferences.count(object) > 0; }

    JNIInvokeInterface_ m_invokeTable{};
    JNINativeInterface_ m_envTable{};
    JavaVM m_vm{};
    JNIEnv m_env{};
    bool m_hasClass = true;
    bool m_hasMethod = true;
    bool m_exceptionPending = false;
    std::set<jobject> m_localReferences;
    std::vector<std::string> m_misuses;
};

}  // namespace fake
