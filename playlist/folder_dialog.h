// The shell's folder-browse dialog.
#pragma once
#include <string>

// Folders only, with an edit box, modal over the program's windows. The chosen folder's
// file-system path; empty when cancelled or when the item has no such path.
std::string BrowseForFolder(const std::string& prompt);
