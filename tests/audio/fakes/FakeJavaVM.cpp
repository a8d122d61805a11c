#include "fakes/FakeJavaVM.h"

#include <cstring>
#include <iterator>

namespace fake {

namespace {
JavaVMStandIn* g_current = nullptr;
// Attachment belongs to each thread, as in JNI: attaching the test thread does not attach a
// callback thread.
thread_local bool t_attached = false;
char g_assetManagerMethod;
// References are addresses handed out once each, so a stale one is never mistaken for a live one.
_jclass g_referenceTokens[4096];
std::size_t g_nextToken = 0;
}  // namespace

JavaVMStandIn::JavaVMStandIn() {
    m_invokeTable.GetEnv = getEnv;
    m_invokeTable.AttachCurrentThread = attachCurrentThread;
    m_envTable.FindClass = findClass;
    m_envTable.GetStaticMethodID = getStaticMethodID;
    // The JNI C++ wrapper CallStaticObjectMethod forwards to this va_list slot, so the variadic
    // slot can stay empty.
    m_envTable.CallStaticObjectMethodV = callStaticObjectMethodV;
    m_envTable.DeleteLocalRef = deleteLocalRef;
    m_envTable.ExceptionCheck = exceptionCheck;
    m_envTable.ExceptionClear = exceptionClear;
    m_vm.functions = &m_invokeTable;
    m_env.functions = &m_envTable;
    g_current = this;
    // Resets only the constructing thread, so a test starts detached even if an earlier one
    // attached it.
    t_attached = false;
}

JavaVMStandIn::~JavaVMStandIn() { g_current = nullptr; }

JavaVMStandIn& JavaVMStandIn::current() { return *g_current; }

bool JavaVMStandIn::isCurrentThreadAttached() const { return t_attached; }

jint JavaVMStandIn::getEnv(JavaVM*, void** env, jint version) {
    if (version < JNI_VERSION_1_1 || version > JNI_VERSION_1_8) return JNI_EVERSION;
    if (!t_attached) return JNI_EDETACHED;
    *env = &current().m_env;
    return JNI_OK;
}

jint JavaVMStandIn::attachCurrentThread(JavaVM*, void** env, void*) {
    t_attached = true;
    *env = &current().m_env;
    return JNI_OK;
}

jclass JavaVMStandIn::findClass(JNIEnv*, const char* name) {
    JavaVMStandIn& vm = current();
    if (!vm.checkCall("FindClass")) return nullptr;
    if (!vm.m_hasClass || std::strcmp(name, SUPPORT_CLASS) != 0) {
        // A failed lookup returns null and also raises an exception, so the caller must clear it
        // before its next lookup or call.
        vm.m_exceptionPending = true;
        return nullptr;
    }
    return vm.newLocalReference();
}

jmethodID JavaVMStandIn::getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* signature) {
    JavaVMStandIn& vm = current();
    if (!vm.checkCall("GetStaticMethodID")) return nullptr;
    if (!vm.isLive(cls)) vm.m_misuses.push_back("GetStaticMethodID on a dead class reference");
    if (!vm.m_hasMethod || std::strcmp(name, "getAssetManager") != 0 ||
        std::strcmp(signature, "()Landroid/content/res/AssetManager;") != 0) {
        vm.m_exceptionPending = true;
        return nullptr;
    }
    // The address serves only as a unique token that callStaticObjectMethodV() compares; nothing
    // is read through it.
    return reinterpret_cast<jmethodID>(&g_assetManagerMethod);
}

jobject JavaVMStandIn::callStaticObjectMethodV(JNIEnv*, jclass cls, jmethodID method, va_list) {
    JavaVMStandIn& vm = current();
    if (!vm.checkCall("CallStaticObjectMethod")) return nullptr;
    if (!vm.isLive(cls) || method != reinterpret_cast<jmethodID>(&g_assetManagerMethod))
        vm.m_misuses.push_back("CallStaticObjectMethod with a bad class or method");
    return vm.newLocalReference();
}

void JavaVMStandIn::deleteLocalRef(JNIEnv*, jobject object) {
    JavaVMStandIn& vm = current();
    // A second delete of the same reference ends here, as the first one erased it. There is no
    // checkCall(), because JNI allows this call while an exception is pending.
    if (!vm.isLive(object)) {
        vm.m_misuses.push_back("DeleteLocalRef of a dead reference");
        return;
    }
    vm.m_localReferences.erase(object);
}

jboolean JavaVMStandIn::exceptionCheck(JNIEnv*) {
    return current().m_exceptionPending ? JNI_TRUE : JNI_FALSE;
}

void JavaVMStandIn::exceptionClear(JNIEnv*) { current().m_exceptionPending = false; }

jclass JavaVMStandIn::newLocalReference() {
    jclass reference = &g_referenceTokens[g_nextToken++ % std::size(g_referenceTokens)];
    m_localReferences.insert(reference);
    return reference;
}

bool JavaVMStandIn::checkCall(const char* call) {
    // A detached thread is recorded but the call goes on; only a pending exception makes it fail.
    if (!t_attached) m_misuses.push_back(std::string(call) + " from a thread that is not attached");
    if (!m_exceptionPending) return true;
    m_misuses.push_back(std::string(call) + " while an exception is pending");
    return false;
}

}  // namespace fake
