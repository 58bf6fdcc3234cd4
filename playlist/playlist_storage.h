// The playlist file `PlaylistFile` ("播放列表.pl" beside the program): read into the list
// once at start, written from it once at exit.
#pragma once

// Fills the list from the file; a missing, unreadable or empty file adds nothing. With
// rows added, they are numbered and the first one is selected.
void LoadPlaylist();

// Writes every row as song name, "|", path, CR LF. An empty list writes nothing and leaves
// an existing file as it is. The file is replaced whole: a new file is written beside it
// and then moved over it, so a failure never leaves a half-written playlist. Failures are
// silent.
void SavePlaylist();
