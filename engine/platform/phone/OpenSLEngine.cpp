/*
 * Loads OpenSL ES at run time and shares one engine and output mix among all holders. acquire
 * returns the living instance or starts a new one; if start fails at any step, dropping the object
 * lets the destructor release what had been made.
 */
#include "engine/platform/phone/OpenSLEngine.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

std::shared_ptr<OpenSLEngine> OpenSLEngine::acquire(std::string& problem) {
    static std::mutex mutex;
    // A weak reference does not keep the engine alive, and the mutex stops two callers from making
    // one each.
    static std::weak_ptr<OpenSLEngine> living;
    std::lock_guard lock(mutex);
    if (std::shared_ptr<OpenSLEngine> engine = living.lock()) return engine;
    std::shared_ptr<OpenSLEngine> engine(new OpenSLEngine());
    problem = engine->start();
    if (!problem.empty()) return nullptr;
    living = engine;
    return engine;
}

// Goes in reverse order of creation, with the library last because the Destroy functions live in
// it. Null members were not reached by start.
OpenSLEngine::~OpenSLEngine() {
    if (m_mix) (*m_mix)->Destroy(m_mix);
    if (m_object) (*m_object)->Destroy(m_object);
    if (m_library) dlclose(m_library);
}

SLInterfaceID OpenSLEngine::interfaceId(const char* name) const {
    // The symbol is a variable that holds the identifier, so its address is dereferenced once.
    auto* id = static_cast<const SLInterfaceID*>(dlsym(m_library, name));
    return id ? *id : nullptr;
}

std::string OpenSLEngine::start() {
    m_library = dlopen(LIBRARY, RTLD_LAZY);
    if (!m_library) {
        const char* error = dlerror();
        return error ? error : LIBRARY;
    }
    auto createEngine = reinterpret_cast<slCreateEngineFunction>(dlsym(m_library, "slCreateEngine"));
    SLInterfaceID engineId = interfaceId("SL_IID_ENGINE");
    if (!createEngine || !engineId) return "OpenSL ES entry points missing";
    if (createEngine(&m_object, 0, nullptr, 0, nullptr, nullptr) != SL_RESULT_SUCCESS) {
        // Cleared so that the destructor does not destroy an object that was not created.
        m_object = nullptr;
        return "no OpenSL ES engine";
    }
    if ((*m_object)->Realize(m_object, SL_BOOLEAN_FALSE) != SL_RESULT_SUCCESS ||
        (*m_object)->GetInterface(m_object, engineId, &m_engine) != SL_RESULT_SUCCESS)
        return "the OpenSL ES engine does not start";
    if ((*m_engine)->CreateOutputMix(m_engine, &m_mix, 0, nullptr, nullptr) != SL_RESULT_SUCCESS) {
        m_mix = nullptr;
        return "no output mix";
    }
    if ((*m_mix)->Realize(m_mix, SL_BOOLEAN_FALSE) != SL_RESULT_SUCCESS)
        return "the output mix does not start";
    return {};
}

}  // namespace engine
