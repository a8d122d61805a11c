// Parses bytes as a `--script` file. An accepted script has its events in frame order, each with
// finite coordinates and a tilt within range, and hands every one of them out exactly once; a
// rejected one names its line.
#include <cmath>
#include <cstdint>
#include <string>

#include "Invariant.h"
#include "desktop/Script.h"

namespace {

void checkEvents(Script& script) {
    const std::size_t total = script.events().size();
    long previous = 0;
    for (const ScriptEvent& event : script.events()) {
        if (event.frame < previous) violated("events come in frame order");
        if (!std::isfinite(event.x) || !std::isfinite(event.y)) violated("coordinates are finite");
        if (event.kind == ScriptEvent::Kind::TILT && std::fabs(event.x) > 1.f)
            violated("a tilt lies within -1 and 1");
        previous = event.frame;
    }
    std::size_t handedOut = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const long frame = script.events()[i].frame;
        if (i > 0 && frame == script.events()[i - 1].frame) continue;
        for (const ScriptEvent& event : script.takeEventsOf(frame)) {
            if (event.frame != frame) violated("a frame receives only its own events");
            ++handedOut;
        }
    }
    if (handedOut != total) violated("every event is handed out once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script;
    std::string error;
    if (Script::parse(std::string(reinterpret_cast<const char*>(data), size), script, error)) {
        checkEvents(script);
    } else if (error.rfind("script line ", 0) != 0) {
        violated("a rejected script names its line");
    }
    return 0;
}
