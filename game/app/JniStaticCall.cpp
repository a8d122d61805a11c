/*
 * Finds a static Java method and keeps the local references made around its call, releasing them
 * together on destruction.
 */
#include "app/JniStaticCall.h"

#include "app/JniUtils.h"

JniStaticCall::JniStaticCall(const char* className, const char* methodName, const char* signature) {
    JniUtils::JniMethodInfo info;
    // On failure the members are left alone; the destructor takes a null m_env to mean there is
    // nothing to release.
    if (!JniUtils::getStaticMethodInfo(info, className, methodName, signature)) return;
    m_env = info.env;
    m_class = info.classID;
    m_method = info.methodID;
}

JniStaticCall::~JniStaticCall() {
    if (!m_env) return;
    // Native code that stays long without returning to Java would otherwise pile up local
    // references.
    for (jobject ref : m_localRefs) m_env->DeleteLocalRef(ref);
    m_env->DeleteLocalRef(m_class);
}

jstring JniStaticCall::newString(const std::string& utf8) {
    jstring string = JniUtils::newJavaString(m_env, utf8);
    if (string) own(string);
    return string;
}

void JniStaticCall::own(jobject localRef) {
    if (localRef) m_localRefs.push_back(localRef);
}

// Clears the exception as it reports it, because most JNI calls are not allowed while one is
// pending. A second call therefore answers false.
bool JniStaticCall::threw() const {
    if (!m_env->ExceptionCheck()) return false;
    m_env->ExceptionClear();
    return true;
}
