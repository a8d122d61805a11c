#pragma once

// The sprite sheets that stay loaded for the whole process (shared, monsters, run).
// All of them now: what a start straight into a run needs.
void loadGlobalSheets();
// The title's way: the shared sheet, which the title shows, now; the others' frames as their
// textures arrive from the decoding threads, or at once when a later screen asks for one of them.
// The run's scenery follows them, a picture a frame.
void loadGlobalSheetsInBackground();
