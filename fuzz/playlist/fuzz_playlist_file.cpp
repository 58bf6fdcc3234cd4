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
#include "text/ansi_text.h"
#include "text/code_page.h"
#include "text/lead_bytes.h"

using Rows = std::vector<std::pair<std::string, std::string>>;

static Rows Parse(std::string_view bytes) {
  Rows rows;
  playlist::ParsePlaylistText(
      bytes, [&](std::string_view name, std::string_view path) { rows.emplace_back(name, path); });
  return rows;
}

static Rows Read(std::string_view bytes, unsigned codePage, const text::LeadBytes& lead) {
  Rows rows;
  playlist::ReadPlaylistFile(
      bytes, codePage, lead,
      [&](std::string_view name, std::string_view path) { rows.emplace_back(name, path); });
  return rows;
}

// The file as the program reads it (with or without the UTF-8 mark) and writes it back:
// the same rows again, in the code page only when every row fits it.
static void ReadAndWriteBack(std::string_view bytes, unsigned codePage,
                             const text::LeadBytes& lead) {
  const Rows rows = Read(bytes, codePage, lead);
  // Without the mark, each cell reads as its bytes converted whole would.
  if (bytes.substr(0, playlist::kUtf8Mark.size()) != playlist::kUtf8Mark) {
    Rows direct;
    playlist::ParsePlaylistText(
        bytes,
        [&](std::string_view name, std::string_view path) {
          direct.emplace_back(playlist::SongNameInFile(text::FromCodePage(name, codePage)),
                              playlist::PathInFile(text::FromCodePage(path, codePage)));
        },
        lead);
    if (direct != rows) std::abort();
  }
  const std::string written = playlist::WritePlaylistFile(
      rows.size(),
      [&](size_t i) {
        return playlist::RowText{rows[i].first, rows[i].second};
      },
      codePage, lead);
  if (Read(written, codePage, lead) != rows) std::abort();
  bool everyRowFits = true;
  for (const auto& [name, path] : rows)
    everyRowFits =
        everyRowFits && text::ToCodePage(name, codePage) && text::ToCodePage(path, codePage);
  const bool utf8 = written.compare(0, playlist::kUtf8Mark.size(), playlist::kUtf8Mark) == 0;
  if (!everyRowFits && !utf8) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the system's code page: GBK, Shift JIS or a single-byte one.
  static const text::LeadBytes kTables[] = {text::kGbkLeadBytes, text::kShiftJisLeadBytes,
                                            text::kSingleByteLeadBytes};
  static const unsigned kCodePages[] = {text::kGbk, text::kShiftJis, text::kWestern};
  const size_t page = size ? data[0] % 3 : 0;
  text::SetAnsiLeadBytes(kTables[page]);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // From the second byte on, so a file beginning with the mark is one input away.
  ReadAndWriteBack(bytes.substr(size ? 1 : 0), kCodePages[page], kTables[page]);
  Rows rows = Parse(bytes);
  std::string saved;
  for (const auto& [name, path] : rows) playlist::AppendPlaylistLine(saved, name, path);
  // Every byte of a row comes from the input.
  if (saved.size() > size + 3 * rows.size()) std::abort();
  // Written rows read back as the same rows.
  if (Parse(saved) != rows) std::abort();
  // So does any row the program may hold, whose name has no "|" and whose cells have no
  // line break, even one cut in the middle of a character: a cut name reads back with "?"
  // for its incomplete character.
  size_t cut = bytes.find('\0');
  if (cut != std::string_view::npos) {
    std::string_view name = bytes.substr(0, cut), path = bytes.substr(cut + 1);
    path = path.substr(0, path.find('\0'));
    if (name.find_first_of("|\r\n") == std::string_view::npos &&
        path.find_first_of("\r\n") == std::string_view::npos) {
      std::string line;
      playlist::AppendPlaylistLine(line, name, path);
      std::string expectedName(name);
      if (text::EndsInLoneLeadByte(name)) expectedName.back() = '?';
      if (Parse(line) != Rows{{expectedName, std::string(path)}}) std::abort();
    }
  }

  // Whatever a row the program holds carries, written it reads back as one row, its song
  // name without "|" and neither field with a CR LF.
  if (cut != std::string_view::npos) {
    const std::string_view name = bytes.substr(0, cut), path = bytes.substr(cut + 1);
    const std::string written = playlist::WritePlaylistFile(
        1,
        [&](size_t) {
          return playlist::RowText{name, path};
        },
        kCodePages[page], kTables[page]);
    const Rows back = Read(written, kCodePages[page], kTables[page]);
    if (back.size() != 1) std::abort();
    if (back[0].first.find('|') != std::string::npos) std::abort();
    if (back[0].first.find("\r\n") != std::string::npos) std::abort();
    if (back[0].second.find("\r\n") != std::string::npos) std::abort();
  }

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
