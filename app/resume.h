// Picking up where the user left off: at exit the settings file keeps the row last
// started, the place in it, whether it was playing and both windows' places; the next start
// brings them back.
#pragma once

// Start-up, once both windows exist: each window goes back to its stored place when that
// place still lies on a monitor; otherwise it keeps its default place.
void RestoreWindowPlaces();
// Start-up, once the playlist is loaded and when no file was given to open: selects the
// stored row and, when it was playing or paused at a place, opens it there, playing as it
// was. Nothing when resuming is turned off or the row is no longer listed.
void ResumeLastTrack();
// The exit (and the end of a session): stores what ResumeLastTrack and RestoreWindowPlaces
// read.
void SaveResumePoint();
