// The ways tracks enter the playlist: the open dialog, a folder, dropped paths, and a path
// from outside (the command line or a second copy of the program).
#pragma once
#include <string>

// Menu item "添加歌曲": the chosen files, in the dialog's order, each as one row.
void AddSongsFromDialog();
// Menu item "添加目录": every audio file under the chosen folder.
void AddFolderFromDialog();

// Drop handler of both windows: several paths each followed by CR LF, or one path alone.
// A folder is scanned; anything else (a file, or a path that cannot be looked at) becomes
// a row as it is.
void AddDroppedPaths(const std::string& text);

// A playlist of another program (M3U, M3U8, PLS, by its extension): its entries are added
// as if dropped, relative ones taken inside the playlist's folder. False when the path is
// no such playlist or cannot be read, for the caller to add it as it would any path.
bool AddImportedPlaylist(const std::string& path);

// The first row whose path contains `text`, letters compared without regard to case; -1.
int FindEntryContaining(const std::string& text);
// A new row 0 for the path; the Ids on screen follow.
void InsertTrackAtTop(const std::string& path);
// Plays the first row whose path contains `searchText`, or puts `path` at the top and
// plays that. A playlist of another program is added and its first entry played.
void OpenOutsidePath(const std::string& path, const std::string& searchText);

// The program's end: every row and song name found so far joins the list, and no scan or
// tag reading starts any more. True when no worker is inside a file at this moment;
// otherwise the program must end without its clean-up, which could free what the worker
// still uses.
bool StopAddingTracks();
