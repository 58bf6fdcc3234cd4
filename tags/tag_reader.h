// Reading a file's title and artist with TagLib. Safe on any one thread at a time besides
// the window thread; reads only the tags, not the audio properties.
#pragma once
#include <string>

namespace tags {

// Title and artist as text in the system's code page, as the tags hold them (empty when
// missing, or when the file cannot be read or is of no kind TagLib knows).
struct TagFields {
  std::string title;
  std::string artist;
};

TagFields ReadTagFields(const std::string& path);

// The row name for the file at `path` whose file name is `fileName` (tags/song_name.h).
std::string ReadSongName(const std::string& path, const std::string& fileName);

}  // namespace tags
