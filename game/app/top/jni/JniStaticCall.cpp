/*
 * Wraps one static Java call so that its local references are freed on every way out. The
 * constructor sets the three handles together or not at all, so a non-null environment means the
 * class and method are there too. Test the object before using it: threw() and takeException() use
 * the environment unchecked.
 */
#include "app/top/jni/JniStaticCall.h"

#include "app/top/jni/JniUtils.h"

JniStaticCall::JniStaticCall(const char* className, const char* methodName, const char* signature) {
    JniUtils::JniMethodInfo info;
    if (!JniUtils::getStaticMethodInfo(info, className, methodName, signature)) return;
    m_env = info.env;
    m_class = info.classID;
    m_method = info.methodID;
}

JniStaticCall::~JniStaticCall() {
    if (!m_env) return;
    // On a native thread that never returns to Java, local references would otherwise pile up
    // until it detaches.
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

std::string JniStaticCall::takeException() const {
    jthrowable thrown = m_env->ExceptionOccurred();
    if (!thrown) return {};
    // The exception must be cleared before the calls below, which JNI does not allow while one is
    // pending.
    m_env->ExceptionClear();
    std::string text = "an exception";
    jclass throwable = m_env->GetObjectClass(thrown);
    jmethodID toString = m_env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    auto described = toString ? static_cast<jstring>(m_env->CallObjectMethod(thrown, toString)) : nullptr;
    // Either the lookup of toString or toString itself may have thrown. That second exception is
    // dropped, and the text stays "an exception".
    if (m_env->ExceptionCheck()) {
        m_env->ExceptionClear();
    } else if (described) {
        text = JniUtils::toUtf8(m_env, described);
    }
    if (described) m_env->DeleteLocalRef(described);
    m_env->DeleteLocalRef(throwable);
    m_env->DeleteLocalRef(thrown);
    return text;
}

bool JniStaticCall::threw() const {
    if (!m_env->ExceptionCheck()) return false;
    m_env->ExceptionClear();
    return true;
}
