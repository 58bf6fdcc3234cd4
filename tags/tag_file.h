// A file's tags as TagLib reads them, from a file on disk or from bytes in memory alike:
// the same FileRef over a stream, so what is fuzzed from memory is what reads the disk.
// Portable.
#pragma once
#include <taglib/tstring.h>

#include "tags/replay_gain.h"

namespace TagLib {
class ByteVector;
class IOStream;
}  // namespace TagLib

namespace tags {

struct TagStrings {
  TagLib::String title;
  TagLib::String artist;
  ReplayGainTags replayGain;
};

// The title and artist that name the track in `stream`: its tags only (not its audio
// properties), read by the class TagLib's FileRef picks for the stream's name's extension,
// else for what its content shows. For a WAV file whose ID3 chunk has no title, its RIFF
// INFO list, where most WAV files carry it. With them, the ReplayGain the tags hold
// (tags/replay_gain.h): every tag of the file is looked at, an MP3's APEv2 tag behind its
// ID3v2 tag too (where MP3Gain writes). Empty when TagLib finds no valid file or gives up
// on a damaged one.
TagStrings ReadTagStrings(TagLib::IOStream* stream);
// The same for a file's bytes in memory, under the file name `fileName` (whose extension
// picks the class, as a name on disk does).
TagStrings ReadTagStrings(const TagLib::ByteVector& bytes, const char* fileName);

}  // namespace tags
