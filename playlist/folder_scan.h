// Adding every audio file under a folder.
#pragma once
#include <string>

// Appends each file whose whole name matches the audio name pattern: in every folder its
// files first, in listing order, then its subfolders' contents, depth first. Pending
// window messages are handled between files and between subfolders (every few dozen
// milliseconds), so the program stays usable during a long scan. At the end of every folder, row 0
// is selected. Links to folders (junctions, symbolic links) are not followed, so a link loop ends.
void ScanFolder(const std::string& folder);
