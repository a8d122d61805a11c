#pragma once

// The sound and music switches the tests set, behind the saved-progress calls AudioUtil makes.
void setSavedSwitches(bool sound, bool music);
