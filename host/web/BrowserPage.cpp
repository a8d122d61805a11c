#include "web/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
// Texts are handed over as copies on the module's heap, which the caller frees.
EM_JS(char*, korvalo_page_query, (), {
    var text = window.location.search;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(int, korvalo_page_holds_saves_lock, (), {
    return Module.korvaloSaves.locked ? 1 : 0;
});

EM_JS(char*, korvalo_page_saves_problem, (), {
    var text = Module.korvaloSaves.problem || "";
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});

EM_JS(void, korvalo_page_persist_saves, (), {
    Module.korvaloSaves.persist();
});

// Once the saves written so far are in the browser's storage, so that a reload after the end finds them.
EM_JS(void, korvalo_page_publish_report, (const char* json), {
    var report = UTF8ToString(json);
    Module.korvaloSaves.whenIdle().then(function() {
        window.korvaloReport = report;
        document.title = "korvalo: done";
    });
});

EM_JS(void, korvalo_page_set_title, (const char* title), {
    document.title = UTF8ToString(title);
});
// clang-format on

namespace {

std::string taken(char* text) {
    std::string copy = text ? text : "";
    std::free(text);
    return copy;
}

}  // namespace

namespace BrowserPage {

std::string query() { return taken(korvalo_page_query()); }

bool holdsSavesLock() { return korvalo_page_holds_saves_lock() != 0; }

std::string savesProblem() { return taken(korvalo_page_saves_problem()); }

void persistSaves() { korvalo_page_persist_saves(); }

void publishReport(const std::string& json) { korvalo_page_publish_report(json.c_str()); }

void setTitle(const std::string& title) { korvalo_page_set_title(title.c_str()); }

}  // namespace BrowserPage
