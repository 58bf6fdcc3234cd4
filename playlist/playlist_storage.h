// The playlist file `PlaylistFile` ("播放列表.pl" beside the program): read into the list
// once at start, written from it once at exit.
#pragma once

// Fills the list from the file; a missing, unreadable or empty file adds nothing. With
// rows added, they are numbered and the first one is selected. When the file is there but
// not every row of it reached the list (it could not be opened, as when another program
// holds it, memory ran out, the file could not be read whole), the load is incomplete: the
// file holds more than the list, and the save at exit leaves it as it is rather than
// overwrite it with less.
void LoadPlaylist();

// Writes every row as song name, "|", path, CR LF. An empty list, or one whose load was
// incomplete, writes nothing and leaves an existing file as it is. The file is replaced whole: a
// new file is written beside it and then moved over it, so a failure never leaves a half-written
// playlist. Failures are silent.
void SavePlaylist();
