/*
 * Keeps the preferences in a map in memory with an XML file behind it. Construction loads the file
 * once, reads are answered from the map, and setValues writes the whole file before it replaces
 * the map. m_persistent says whether the file may be written: it starts from the requested access
 * and is cleared when the file cannot be read or a damaged one cannot be moved aside, after which
 * changes live in memory only. ElementWriter and parseValue are the two ends of one format and
 * have to change together.
 */
#include "common/XmlPreferenceStore.h"

#include <tinyxml2.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/AtomicFile.h"
#include "common/SaveMessages.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* ROOT = "map";

// Nine significant digits are enough to read the same float back: 0.1f is written as 0.100000001.
std::string floatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// Whole-text numbers only: "12abc" or " 12" is damage, not 12.
bool parseNumber(const char* text, int& value) {
    if (!text) return false;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    // from_chars skips no white space and reports overflow as an error, so "2147483648" fails for
    // a 32-bit int; `stop == end` refuses trailing characters.
    return error == std::errc() && stop == end && stop != text;
}

bool parseNumber(const char* text, float& value) {
    // strtof would skip leading white space, so it is refused beforehand.
    if (!text || *text == '\0' || std::isspace(static_cast<unsigned char>(*text))) return false;
    char* stop = nullptr;
    // Subnormal values are kept as they are, though strtof flags them as out of range.
    value = std::strtof(text, &stop);
    // isfinite turns away "inf" and "nan" as well as numbers too large for a float, such as
    // "1e50", which strtof returns as infinity.
    return *stop == '\0' && std::isfinite(value);
}

bool parseValue(const tinyxml2::XMLElement& element, PreferenceValue::Value& value) {
    const std::string type = element.Name();
    if (type == "string") {
        // A string holds plain text; a nested element means damage.
        if (element.FirstChildElement()) return false;
        const char* text = element.GetText();
        // GetText gives null for an element without text, which is how an empty string comes back
        // from the file.
        value = std::string(text ? text : "");
        return true;
    }
    const char* text = element.Attribute("value");
    if (type == "boolean") {
        // Only the two spellings that ElementWriter produces are accepted; "1" or "True" is
        // damage.
        if (!text || (std::string(text) != "true" && std::string(text) != "false")) return false;
        value = std::string(text) == "true";
        return true;
    }
    if (type == "int") {
        int number = 0;
        if (!parseNumber(text, number)) return false;
        value = number;
        return true;
    }
    if (type == "float") {
        float number = 0.f;
        if (!parseNumber(text, number)) return false;
        value = number;
        return true;
    }
    // An unknown element name is damage too, and makes preferencesFromXml refuse the whole file.
    return false;
}

// Visitor with one overload per type a preference can hold. It renames the element it is given to
// that type, which is what parseValue later goes by.
struct ElementWriter {
    tinyxml2::XMLElement& element;
    void operator()(bool value) const {
        element.SetName("boolean");
        element.SetAttribute("value", value ? "true" : "false");
    }
    void operator()(int value) const {
        element.SetName("int");
        element.SetAttribute("value", value);
    }
    void operator()(float value) const {
        element.SetName("float");
        element.SetAttribute("value", floatText(value).c_str());
    }
    void operator()(const std::string& value) const {
        element.SetName("string");
        element.SetText(value.c_str());
    }
};

// Takes the lowest free number, so earlier damaged files are kept. If the lookup itself fails,
// exists returns false and the loop still ends; the caller's rename then reports the trouble.
fs::path freeAsideName(const fs::path& path) {
    std::error_code ignored;
    for (int number = 1;; ++number) {
        fs::path aside = path.string() + ".damaged-" + std::to_string(number);
        if (!fs::exists(aside, ignored)) return aside;
    }
}

}  // namespace

std::string preferencesToXml(const std::map<std::string, PreferenceValue::Value>& values) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement(ROOT);
    document.InsertEndChild(root);
    for (const auto& [key, value] : values) {
        // "value" is only a placeholder name, replaced by ElementWriter.
        tinyxml2::XMLElement* element = document.NewElement("value");
        element->SetAttribute("name", key.c_str());
        std::visit(ElementWriter{*element}, value);
        root->InsertEndChild(element);
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

bool preferencesFromXml(const std::string& text, std::map<std::string, PreferenceValue::Value>& values,
                        std::string& reason) {
    // The first argument has entities such as &amp; decoded. Preserved white space keeps runs of
    // spaces inside a saved string, which the collapsing mode would merge.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        reason = std::string("not XML: ") + document.ErrorStr();
        return false;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root || std::string(root->Name()) != ROOT) {
        reason = "no <map> of preferences";
        return false;
    }
    // Collected apart, so the caller's map is unchanged when a later element proves damaged.
    std::map<std::string, PreferenceValue::Value> read;
    for (const tinyxml2::XMLElement* element = root->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const char* name = element->Attribute("name");
        PreferenceValue::Value value;
        // emplace refuses a name that is already there, so a duplicate key counts as damage
        // instead of one value silently winning.
        if (!name || !parseValue(*element, value) || !read.emplace(name, std::move(value)).second) {
            reason = std::string("a damaged <") + element->Name() + "> on line " +
                     std::to_string(element->GetLineNum());
            return false;
        }
    }
    values = std::move(read);
    return true;
}

XmlPreferenceStore::XmlPreferenceStore(const fs::path& directory, Access access, Reporter report,
                                       std::function<void()> written)
    : m_path(directory / FILE_NAME),
      m_report(report ? std::move(report) : [](const std::string&) {}),
      m_written(std::move(written)) {
    // Set before load, which may clear it and also consults it when it finds a damaged file.
    m_persistent = access == Access::READ_WRITE;
    load();
}

void XmlPreferenceStore::load() {
    std::error_code error;
    // Looks at the path itself without following a link, so a dangling link is not mistaken for a
    // missing file.
    const fs::file_status status = fs::symlink_status(m_path, error);
    // No file yet is a normal first start: the map stays empty, reads give their defaults and
    // saving remains possible.
    if (status.type() == fs::file_type::not_found) return;
    std::ifstream file(m_path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A link or a directory is refused here along with a file that cannot be opened. An empty file
    // passes, then fails as XML and is treated as damaged.
    if (!fs::is_regular_file(status) || !file) {
        m_report("the saved preferences " + m_path.string() + " cannot be read; the file is left as it is" +
                 UNSAVED);
        // Stops setValues from replacing a file whose contents were not read.
        m_persistent = false;
        return;
    }
    std::string reason;
    if (!preferencesFromXml(text.str(), m_values, reason)) keepDamagedFileAside(reason);
}

// Only a game that may write the file moves it; a second game leaves it to the first.
void XmlPreferenceStore::keepDamagedFileAside(const std::string& reason) {
    const std::string what = "the saved preferences " + m_path.string() + " cannot be read (" + reason + ")";
    if (!m_persistent) {
        m_report(what + "; the game starts with defaults" + UNSAVED);
        return;
    }
    const fs::path aside = freeAsideName(m_path);
    std::error_code error;
    fs::rename(m_path, aside, error);
    if (error) {
        // With the damaged file still in place, the next save would overwrite it. After a
        // successful rename the flag stays set, and the next save creates a fresh file at m_path.
        m_persistent = false;
        m_report(what + " nor moved aside (" + error.message() + "); the file is left untouched" + UNSAVED);
        return;
    }
    m_report(what + "; the file was kept as " + aside.string() + " and the game starts with defaults");
}

template <typename T>
T XmlPreferenceStore::read(const std::string& key, T defaultValue) const {
    const auto found = m_values.find(key);
    if (found == m_values.end()) return defaultValue;
    // get_if gives null when the stored type differs, so asking for a float under a key that holds
    // an int returns the default, not a converted number.
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : defaultValue;
}

bool XmlPreferenceStore::getBool(const std::string& key, bool defaultValue) const {
    return read(key, defaultValue);
}

int XmlPreferenceStore::getInt(const std::string& key, int defaultValue) const {
    return read(key, defaultValue);
}

float XmlPreferenceStore::getFloat(const std::string& key, float defaultValue) const {
    return read(key, defaultValue);
}

std::string XmlPreferenceStore::getString(const std::string& key, const std::string& defaultValue) const {
    return read(key, defaultValue);
}

bool XmlPreferenceStore::setValues(const PreferenceBatch& values) {
    // The batch is applied to a copy, so a failed write leaves reads answering with the old
    // values, all of them. If a key occurs twice in the batch, the later value wins.
    Values changed = m_values;
    for (const PreferenceValue& value : values) changed[value.key] = value.value;
    // Without persistence the write is skipped and the call still returns true, with the change
    // held in memory.
    if (m_persistent) {
        std::string error;
        if (!writeFileAtomically(m_path, preferencesToXml(changed), error)) {
            // Only the first of several failures in a row is reported; a successful save clears
            // m_failing, so a later failure is reported again. The empty test also guards
            // values.front().
            if (!m_failing && !values.empty())
                m_report("cannot save \"" + values.front().key + "\"" +
                         (values.size() > 1 ? " and the values saved with it" : "") + ": " + error);
            m_failing = true;
            return false;
        }
        m_failing = false;
        // Runs once the file is written but before m_values is replaced, so a callback that reads
        // this store still sees the old values.
        if (m_written) m_written();
    }
    m_values = std::move(changed);
    return true;
}
