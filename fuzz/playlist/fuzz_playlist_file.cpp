// The playlist file and the other texts the playlist takes from outside: any bytes must
// parse without fault, and what is written back must read back as the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "playlist/audio_name_pattern.h"
#include "playlist/path_text.h"
#include "playlist/playlist_file.h"

using Rows = std::vector<std::pair<std::string, std::string>>;

static Rows Parse(std::string_view bytes) {
  Rows rows;
  playlist::ParsePlaylistText(
      bytes, [&](std::string_view name, std::string_view path) { rows.emplace_back(name, path); });
  return rows;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Rows rows = Parse(bytes);
  std::string saved;
  for (const auto& [name, path] : rows) playlist::AppendPlaylistLine(saved, name, path);
  // Every byte of a row comes from the input.
  if (saved.size() > size + 3 * rows.size()) std::abort();
  // Written rows read back as the same rows, unless a cell ends in a lone lead byte,
  // which takes the separator after it as its second byte (never the case in valid GBK).
  bool clean = true;
  for (const auto& [name, path] : rows) {
    for (const std::string* cell : {&name, &path}) {
      size_t i = 0;
      while (i < cell->size())
        i += (static_cast<unsigned char>((*cell)[i]) >= 0x81 &&
              static_cast<unsigned char>((*cell)[i]) <= 0xFE)
                 ? 2
                 : 1;
      clean &= i == cell->size();
    }
  }
  if (clean && Parse(saved) != rows) std::abort();

  (void)playlist::SplitDialogSelection(bytes);
  for (const std::string& p : playlist::SplitDroppedPaths(bytes)) {
    std::string name = playlist::FileNamePart(p);
    if (name.size() > p.size()) std::abort();
    // The scan's direct test takes exactly the names the pattern itself matches (short
    // names only: the regex engine recurses per byte).
    static const std::regex pattern(playlist::AudioNamePattern(),
                                    std::regex::ECMAScript | std::regex::icase);
    bool direct = playlist::MatchesAudioNamePattern(name);
    if (name.size() <= 200 && direct != std::regex_match(name, pattern)) std::abort();
  }
  return 0;
}
