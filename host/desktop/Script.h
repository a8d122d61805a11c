#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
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
//   FRAME menu        the menu key
//   FRAME pause       the game goes to the background (the window lost the focus)
//   FRAME resume      and comes back
//   FRAME resize W H  the frame becomes W x H pixels
//   FRAME step S      the frame's clock moves S seconds instead of one frame interval
// Blank lines and lines starting with '#' are skipped.
//
// A recorded session adds what it was played with, and where it ended:
//   0 seed N          the seed of the random draws
//   0 interval S      the frame interval in seconds
//   0 size W H        the frame size in pixels at the start
//   0 lang CODE       the language of the texts
//   0 debug-start     the session went straight into a run
//   FRAME end         the session drew FRAME frames; nothing follows
// A replay starts from the saved progress the recording started from (a fresh data directory for a
// fresh start): the file holds the inputs, not the save.
// A file with any of these is a recording, and one without its end line was cut short.
struct ScriptEvent {
    enum class Kind { DOWN, MOVE, UP, TILT, BACK, MENU, PAUSE, RESUME, RESIZE, STEP };

    long frame = 0;
    Kind kind = Kind::BACK;
    float x = 0.f;
    float y = 0.f;
    // The step's seconds, exact to the microsecond.
    double seconds = 0.0;
};

// What a recording was made with.
struct RecordedSession {
    std::optional<long> seed;
    std::optional<double> interval;
    std::optional<std::pair<int, int>> size;
    std::optional<std::string> language;
    bool debugStart = false;
    std::optional<long> frames;
};

class Script {
  public:
    // Far beyond any session typed or recorded, and small enough to read whole.
    static constexpr std::size_t MAX_FILE_BYTES = 16 * 1024 * 1024;

    // False with one message naming the offending line.
    static bool parse(const std::string& text, Script& script, std::string& error);
    // Only a regular file of at most MAX_FILE_BYTES; false with one message otherwise.
    static bool load(const std::string& path, Script& script, std::string& error);

    // The line of the file that gives the event, as a recording writes it.
    static std::string format(const ScriptEvent& event);
    // The lines that open a recording (all but its frames), and the one that closes it.
    static std::string formatStart(const RecordedSession& session);
    static std::string formatEnd(long frames);

    const std::vector<ScriptEvent>& events() const { return m_events; }
    const RecordedSession& recorded() const { return m_recorded; }
    // The events of one frame, in script order; frames must be asked for in increasing order.
    std::vector<ScriptEvent> takeEventsOf(long frame);

  private:
    std::vector<ScriptEvent> m_events;
    RecordedSession m_recorded;
    std::size_t m_next = 0;
};
