// Adding every audio file under a folder, and dropped paths, on a worker thread: the
// window keeps answering however slow the folder (a network share, a large tree), and
// other commands (another scan, removing, clearing, playing) run meanwhile. Rows appear
// under their file names as they are found, in order, and their tags are read after them
// (playlist/song_titles.h). Scans and drops given while one runs follow it in turn.
#pragma once
#include <string>
#include <vector>

// Appends each file whose whole name matches the audio name pattern: in every folder its
// files first, in listing order, then its subfolders' contents, depth first. When the
// scan ends, row 0 is selected. Links to folders (junctions, symbolic links) are not
// followed, so a link loop ends.
void ScanFolder(const std::string& folder);

namespace playlist {

// Dropped paths in their order: a folder is scanned as ScanFolder does; anything else (a
// file, or a path that cannot be looked at) becomes a row as it is.
void AddDroppedPathsInOrder(const std::vector<std::string>& paths);

// Whether a scan or a drop is under way or waiting, or found rows wait to be shown.
bool Scanning();
// The window thread, at the program's end: every row found so far joins the list, then no
// more is scanned. True when no folder is being read at this moment.
bool StopScanning();

}  // namespace playlist
