// Rows named by their files' tags. A row appears at once under its file name; its tags are
// read on a worker thread, and the row takes its song name ("Artist - Title", the title
// alone, or the file name when the tags have no title) when they arrive. The row is found
// again by its key, so a row removed, the list cleared or rows added meanwhile never make
// another row take the name. The name is what the playlist file stores: a restart shows it
// without reading the tags again.
#pragma once

namespace playlist {

// Reads the tags of the rows [first, first + count) when the setting "从标签读取歌曲名"
// is on (state::TitlesFromTags). Turned off, rows added keep their file names, and names
// read but not yet shown are not shown.
void ReadTitlesOfRows(int first, int count);
// The rows whose tags are not read yet are not read any more (the list was cleared).
void ForgetQueuedTitles();
// While paused, no file's tags start to be read; rows given meanwhile wait their turn.
void PauseReadingTitles(bool paused);
// Whether tags are being read or wait to be read, or names wait to be shown.
bool ReadingTitles();

// The window thread, at the program's end: shows every name read so far, then reads no
// more. True when no file is being read at this moment.
bool StopReadingTitles();

}  // namespace playlist
