// The open-file dialog for music: explorer style, several files at once.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The dialog's filter: 17 pairs of description and patterns, separated by "|". The first
// pair is in effect when the dialog opens; the last admits any file.
extern const char* const kMusicFilter;

// Shows the dialog and returns the chosen files' full paths in the dialog's order; empty
// when nothing was chosen. However many names are chosen, none is lost: the name buffer
// grows to hold them.
std::vector<std::string> ChooseMusicFiles(HWND owner, const char* title, const char* filter,
                                          const char* initialFolder);
