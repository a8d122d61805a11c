/*
 * Turns the page address's query into a `PageParameters`. `parse` cuts the text at each '&',
 * splits a pair at its first '=', decodes both halves and looks the name up in one table of
 * setters. Each setter checks its value and stores it, or writes a message and returns false,
 * which ends the parse. Splitting comes before decoding, so an encoded '&' or '=' stays part of a
 * name or value.
 */
#include "web/PageParameters.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <map>

#include "common/NumberText.h"
#include "common/PrintableText.h"
#include "common/SessionLimits.h"

namespace {

// The value 0 to 15 of a digit in either case; -1 marks other characters, as 0 is a valid digit.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// '+' is a space in a query; a '%' without two hexadecimal digits is kept as it is.
std::string decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%6B" gives 6 * 16 + 11 = 107, the letter k. The result is not scanned again, so
            // "%2541" becomes "%41".
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

using Setter = std::function<bool(PageParameters&, const std::optional<std::string>&, std::string&)>;

// True means both "on" and "accepted", so a setter can store the result and return it at once. A
// switch cannot be turned off by value: "autoplay=0" is refused with a message.
bool isSwitch(const std::string& name, const std::optional<std::string>& value, std::string& error) {
    if (!value || value->empty() || *value == "1" || *value == "true") return true;
    error = name + " takes no value, not " + quotedForMessage(*value);
    return false;
}

// Built on the first call and shared by later ones; a new parameter needs just an entry here.
const std::map<std::string, Setter>& setters() {
    static const std::map<std::string, Setter> table = {
        {"autoplay", [](PageParameters& page, const std::optional<std::string>& value,
                        std::string& error) { return page.autoplay = isSwitch("autoplay", value, error); }},
        {"report", [](PageParameters& page, const std::optional<std::string>& value,
                      std::string& error) { return page.report = isSwitch("report", value, error); }},
        {"seed",
         [](PageParameters& page, const std::optional<std::string>& value, std::string& error) {
             long seed = 0;
             if (!value || !parseLong(*value, LONG_MIN, seed)) {
                 error = "seed needs a whole number, not " + quotedForMessage(value.value_or(""));
                 return false;
             }
             page.seed = seed;
             return true;
         }},
        {"frames",
         [](PageParameters& page, const std::optional<std::string>& value, std::string& error) {
             long frames = 0;
             // The upper limit is tested last, once `frames` holds a parsed number.
             if (!value || !parseLong(*value, 1, frames) || frames > SessionLimits::MAX_FRAMES) {
                 error = "frames needs a whole number from 1 to " +
                         std::to_string(SessionLimits::MAX_FRAMES) + ", not " +
                         quotedForMessage(value.value_or(""));
                 return false;
             }
             page.frames = frames;
             return true;
         }},
        {"lang",
         [](PageParameters& page, const std::optional<std::string>& value, std::string& error) {
             if (!value || !SessionLimits::isGameLanguage(*value)) {
                 error = "lang needs en, ko or zh, not " + quotedForMessage(value.value_or(""));
                 return false;
             }
             page.language = *value;
             return true;
         }},
        {"size",
         [](PageParameters& page, const std::optional<std::string>& value, std::string& error) {
             int width = 0, height = 0;
             if (!value || !parseSize(*value, width, height)) {
                 error = "size needs WIDTHxHEIGHT in pixels (1 to " +
                         std::to_string(SessionLimits::MAX_FRAME_SIDE) + " each), not " +
                         quotedForMessage(value.value_or(""));
                 return false;
             }
             // Both sides are set together: `PageSession::start` tests only the width before it
             // reads the two.
             page.width = width;
             page.height = height;
             return true;
         }},
    };
    return table;
}

}  // namespace

// Stops at the first bad pair; what earlier pairs set stays in `parameters`, so a caller should
// use them only after true.
bool PageParameters::parse(const std::string& query, PageParameters& parameters, std::string& error) {
    const std::string text = !query.empty() && query[0] == '?' ? query.substr(1) : query;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further '&' the pair runs to the end of the text, and `start` then passes the
        // size and ends the loop. For "seed=7&report" the pairs end at 6 and 13.
        const std::size_t end = std::min(text.find('&', start), text.size());
        const std::string pair = text.substr(start, end - start);
        start = end + 1;
        // Skips the gaps of an empty query, "a&&b" or a trailing '&'.
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string name = decoded(pair.substr(0, equals));
        // Stays absent for a bare "report", while "report=" gives an empty text; later '=' signs
        // belong to the value.
        std::optional<std::string> value;
        if (equals != std::string::npos) value = decoded(pair.substr(equals + 1));
        const auto setter = setters().find(name);
        if (setter == setters().end()) {
            error = "unknown parameter " + quotedForMessage(name);
            return false;
        }
        if (!setter->second(parameters, value, error)) return false;
    }
    return true;
}
