#pragma once

#include <string>

// What the game asks of the page around it (page.js prepares it before the game starts).
namespace BrowserPage {

// The address's query, with its leading '?', or empty.
std::string query();
// Where the saves live: a directory of the page's file system that the browser keeps in its own
// storage (IndexedDB), read from that storage before the game started.
inline constexpr const char* SAVES_DIRECTORY = "/saves";
// Whether this tab holds the saves' lock; another tab of the game holds it otherwise.
bool holdsSavesLock();
// Why the saves could not be read from the browser's storage; empty when they were.
std::string savesProblem();
// Copies the saves directory to the browser's storage, after what is already on its way.
void persistSaves();
// Shows the end of a fixed run, once its saves are in the browser's storage: the report on the
// page, "korvalo: done" as its title.
void publishReport(const std::string& json);
void setTitle(const std::string& title);

}  // namespace BrowserPage
