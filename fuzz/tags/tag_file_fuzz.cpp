// A file's tags read from memory as the player reads them from disk, over any bytes: the
// same input is read under the name of every kind of file the player plays and under a
// name TagLib does not know (a real file's mutations mostly exercise its own kind; the
// others must turn it down, or find it by its content, safely). The 8-bit fields go
// through the player's own readers (the system's code page, GBK here, or Latin-1), and the
// title and artist become a row's name, which must be one clean line of the playlist file:
// never empty, no line break or zero byte, no longer than two tidied fields and their
// separator. Gains read from the tags are within their bounds, whatever the fields held.
#include <taglib/tbytevector.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tags/song_name.h"
#include "tags/tag_file.h"
#include "tags/tag_text.h"

namespace {

constexpr const char* kNames[] = {"a.mp3", "a.ogg", "a.flac", "a.mpc", "a.wv",  "a.opus",
                                  "a.tta", "a.m4a", "a.wma",  "a.aif", "a.wav", "a.ape",
                                  "a.mod", "a.s3m", "a.it",   "a.xm",  "a.oga"};

bool WithinBounds(const tags::ReplayGainTags& g) {
  for (const auto& gain : {g.trackGain, g.albumGain})
    if (gain && !(std::fabs(*gain) <= tags::kMaxGainDb)) return false;
  for (const auto& peak : {g.trackPeak, g.albumPeak})
    if (peak && !(*peak > 0 && *peak <= tags::kMaxPeak)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (tags::InstallEightBitReaders(), true);
  (void)installed;
  const TagLib::ByteVector bytes(reinterpret_cast<const char*>(data),
                                 static_cast<unsigned int>(size));
  for (const char* fileName : kNames) {
    const tags::TagStrings strings = tags::ReadTagStrings(bytes, fileName);
    const std::string name = tags::SongName(tags::ToProgramText(strings.title),
                                            tags::ToProgramText(strings.artist), fileName);
    if (name.empty() || name.size() > 2 * tags::kMaxTagTextBytes + 3 ||
        name.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
      std::abort();
    if (!WithinBounds(strings.replayGain)) std::abort();
  }
  return 0;
}
