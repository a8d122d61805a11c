#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A scripted session: input events, each delivered just before the frame it names is drawn.
//
// One event per line, frames counted from 0 and never going back:
//   FRAME down X Y    a finger lands at pixel (X, Y) of the frame, origin at the top left, y down
//   FRAME move X Y    the finger moves there
//   FRAME up X Y      the finger lifts there
//   FRAME tap X Y     down on FRAME, up at the same point on the next frame
//   FRAME tilt X      the device tilts sideways by X g (-1 to 1) while lying flat
//   FRAME back        the back key
// Blank lines and lines starting with '#' are skipped.
struct ScriptEvent {
    enum class Kind { DOWN, MOVE, UP, TILT, BACK };

    long frame = 0;
    Kind kind = Kind::BACK;
    float x = 0.f;
    float y = 0.f;
};

class Script {
  public:
    // Far beyond any session typed or recorded, and small enough to read whole.
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    // False with one message naming the offending line.
    static bool parse(const std::string& text, Script& script, std::string& error);
    // Only a regular file of at most MAX_FILE_BYTES; false with one message otherwise.
    static bool load(const std::string& path, Script& script, std::string& error);

    const std::vector<ScriptEvent>& events() const { return m_events; }
    // The events of one frame, in script order; frames must be asked for in increasing order.
    std::vector<ScriptEvent> takeEventsOf(long frame);

  private:
    std::vector<ScriptEvent> m_events;
    std::size_t m_next = 0;
};
