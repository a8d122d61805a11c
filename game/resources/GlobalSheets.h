#pragma once

// Loads the sprite sheets that stay loaded for the whole process (shared, monsters, run): the title
// screen's work, which a start straight into a run must do itself.
void loadGlobalSheets();
