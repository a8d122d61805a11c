#pragma once

#include <memory>
#include <string>

#include "engine/platform/phone/OpenSLInterface.h"

namespace engine {

// The process's OpenSL ES engine and its output mix. The platform allows one engine per process, so
// everything that plays through OpenSL ES (the phone's audio player, the game's effect pool) holds
// this one: the first to ask makes it, and it goes when the last lets go of it.
class OpenSLEngine {
  public:
    static constexpr const char* LIBRARY = "libOpenSLES.so";

    // The living engine, or a new one; none where OpenSL ES cannot start, the reason in `problem`.
    static std::shared_ptr<OpenSLEngine> acquire(std::string& problem);
    ~OpenSLEngine();
    OpenSLEngine(const OpenSLEngine&) = delete;
    OpenSLEngine& operator=(const OpenSLEngine&) = delete;

    SLEngineItf engine() const { return m_engine; }
    SLObjectItf outputMix() const { return m_mix; }
    // An interface identifier the library exports, such as "SL_IID_PLAY"; null where it has none.
    SLInterfaceID interfaceId(const char* name) const;

  private:
    OpenSLEngine() = default;
    // Why the engine could not start; empty once it has.
    std::string start();

    void* m_library = nullptr;
    SLObjectItf m_object = nullptr;
    SLEngineItf m_engine = nullptr;
    SLObjectItf m_mix = nullptr;
};

}  // namespace engine
