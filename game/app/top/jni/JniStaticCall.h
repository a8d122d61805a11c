#pragma once

#include <jni.h>

#include <string>
#include <vector>

// One call of a static Java method: looks it up, keeps the local references made for the call and
// deletes them all when it goes out of scope.
class JniStaticCall {
  public:
    JniStaticCall(const char* className, const char* methodName, const char* signature);
    ~JniStaticCall();
    JniStaticCall(const JniStaticCall&) = delete;
    JniStaticCall& operator=(const JniStaticCall&) = delete;

    // False when the environment, the class or the method could not be found.
    explicit operator bool() const { return m_env != nullptr; }

    JNIEnv* env() const { return m_env; }
    jclass classRef() const { return m_class; }
    jmethodID method() const { return m_method; }

    // A Java string owned by this call; null (with no exception pending) if it cannot be made.
    jstring newString(const std::string& utf8);
    // Keeps a local reference returned by the call so it is deleted with the others.
    void own(jobject localRef);
    // True when the call threw; the exception is cleared.
    bool threw() const;
    // The pending exception as its toString() gives it, cleared; empty when none is pending.
    std::string takeException() const;

  private:
    JNIEnv* m_env = nullptr;
    jclass m_class = nullptr;
    jmethodID m_method = nullptr;
    std::vector<jobject> m_localRefs;
};
