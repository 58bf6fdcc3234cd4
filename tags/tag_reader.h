// Reading a file's title, artist and ReplayGain with TagLib. Safe on any one thread at a time
// besides the window thread; reads only the tags, not the audio properties.
#pragma once
#include <string>

#include "tags/replay_gain.h"

namespace tags {

// Title and artist as the tags hold them, in UTF-8 (empty when missing, or when the file
// cannot be read or is of no kind TagLib knows), and the ReplayGain they hold.
struct TagFields {
  std::string title;
  std::string artist;
  ReplayGainTags replayGain;
};

TagFields ReadTagFields(const std::string& path);

// The row name for the file at `path` whose file name is `fileName` (tags/song_name.h).
std::string ReadSongName(const std::string& path, const std::string& fileName);

}  // namespace tags
