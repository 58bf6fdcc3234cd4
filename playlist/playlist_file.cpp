#include "playlist/playlist_file.h"

#include <optional>

#include "text/ansi_text.h"
#include "text/code_page.h"
#include "text/utf8.h"

namespace playlist {

namespace {

void SplitLine(std::string_view line, const RowCallback& row, const text::LeadBytes& lead) {
  size_t bar = text::FindByte(line, '|', 0, lead);
  if (bar == std::string_view::npos) {
    row(std::string_view(), line);
  } else {
    row(line.substr(0, bar), line.substr(bar + 1));
  }
}

// Whether the field holds what it cannot hold in the file (see SongNameInFile).
bool Unsafe(std::string_view s, bool name) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\0' || (name && c == '|') || (c == '\r' && i + 1 < s.size() && s[i + 1] == '\n'))
      return true;
  }
  return false;
}

std::string Replaced(std::string_view s, bool name) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    char& c = out[i];
    if (c == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
      c = out[i + 1] = '?';
      ++i;
    } else if (c == '\0' || (name && c == '|')) {
      c = '?';
    }
  }
  return out;
}

// The row's fields as the file holds them, copied only when one needs it (hardly ever).
class SafeRow {
 public:
  SafeRow(std::string_view name, std::string_view path) : name_(name), path_(path) {
    if (Unsafe(name_, true)) {
      nameCopy_ = Replaced(name_, true);
      name_ = nameCopy_;
    }
    if (Unsafe(path_, false)) {
      pathCopy_ = Replaced(path_, false);
      path_ = pathCopy_;
    }
  }
  std::string_view name() const { return name_; }
  std::string_view path() const { return path_; }

 private:
  std::string_view name_, path_;
  std::string nameCopy_, pathCopy_;
};

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Every ANSI code page is ASCII below 0x80, and most paths of a large list are mostly
// ASCII: those cells need no conversion at all.
std::string FromAnsi(std::string_view s, unsigned codePage) {
  return IsAscii(s) ? std::string(s) : text::FromCodePage(s, codePage);
}

std::optional<std::string> ToAnsi(std::string_view s, unsigned codePage) {
  if (IsAscii(s)) return std::string(s);
  return text::ToCodePage(s, codePage);
}

// What the program holds is UTF-8: bytes of a file that are not become U+FFFD, whereas
// lone surrogates, which a file name may hold, come through.
std::string FromUtf8File(std::string_view s) {
  return IsAscii(s) ? std::string(s) : text::Utf8(text::Utf16(s));
}

// The cells of a code-page file in UTF-8. Most rows of a list share their folder with the
// row before, and most paths end in the song name: each is converted once, which keeps the
// start of a large list about as quick as reading it without conversion. Converting a path
// in two parts, cut after a backslash that is a whole character, gives what converting it
// whole gives as long as the folder part converts cleanly.
class CodePageCells {
 public:
  CodePageCells(unsigned codePage, const text::LeadBytes& lead)
      : codePage_(codePage), lead_(lead) {}

  void row(std::string_view name, std::string_view path, const RowCallback& out) {
    const std::string nameText = FromAnsi(name, codePage_);
    const size_t slash = text::FindLastByte(path, '\\', lead_);
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
    if (folder != folderBytes_) {
      folderBytes_.assign(folder);
      folderText_ = FromAnsi(folder, codePage_);
      folderClean_ = folderText_.find("\xEF\xBF\xBD") == std::string::npos;
    }
    if (!folderClean_) {
      out(nameText, FromAnsi(path, codePage_));
      return;
    }
    const std::string_view file = path.substr(folder.size());
    pathText_.assign(folderText_);
    pathText_ += file == name ? nameText : FromAnsi(file, codePage_);
    out(nameText, pathText_);
  }

 private:
  unsigned codePage_;
  const text::LeadBytes& lead_;
  std::string folderBytes_, folderText_, pathText_;
  bool folderClean_ = true;
};

}  // namespace

std::string SongNameInFile(std::string_view songName) { return Replaced(songName, true); }

std::string PathInFile(std::string_view path) { return Replaced(path, false); }

void ParsePlaylistText(std::string_view bytes, const RowCallback& row,
                       const text::LeadBytes& lead) {
  // The text is what comes before the first zero byte.
  size_t zero = bytes.find('\0');
  if (zero != std::string_view::npos) bytes = bytes.substr(0, zero);
  size_t start = 0;
  for (;;) {
    size_t end = text::FindLineBreak(bytes, start, lead);
    if (end == std::string_view::npos) break;
    SplitLine(bytes.substr(start, end - start), row, lead);
    start = end + 2;
  }
  if (start < bytes.size()) SplitLine(bytes.substr(start), row, lead);
}

void AppendPlaylistLine(std::string& text, std::string_view songName, std::string_view path,
                        const text::LeadBytes& lead) {
  text.append(songName);
  // A name cut in the middle of a character would take the "|" after it as its second
  // byte when read again, and the row would lose its name and gain it in its path. The
  // incomplete character is written as "?", as the system itself converts it.
  if (text::EndsInLoneLeadByte(songName, lead)) text.back() = '?';
  text.push_back('|');
  text.append(path);
  text.append("\r\n");
}

void ReadPlaylistFile(std::string_view bytes, unsigned codePage, const text::LeadBytes& lead,
                      const RowCallback& row) {
  const RowCallback safe = [&row](std::string_view name, std::string_view path) {
    const SafeRow r(name, path);
    row(r.name(), r.path());
  };
  if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    // No byte of a UTF-8 character is below 0x80, so "|" and CR LF are found as bytes.
    ParsePlaylistText(
        bytes.substr(kUtf8Mark.size()),
        [&](std::string_view name, std::string_view path) {
          safe(FromUtf8File(name), FromUtf8File(path));
        },
        text::kSingleByteLeadBytes);
    return;
  }
  CodePageCells cells(codePage, lead);
  ParsePlaylistText(
      bytes, [&](std::string_view name, std::string_view path) { cells.row(name, path, safe); },
      lead);
}

std::string WritePlaylistFile(size_t count, const std::function<RowText(size_t)>& row,
                              unsigned codePage, const text::LeadBytes& lead) {
  std::string out;
  bool fits = true;
  // As in reading, each folder is converted once and a path ending in the song name takes
  // the name's bytes: UTF-8 cut after a backslash converts as its two parts do.
  std::string folderText;
  std::optional<std::string> folderBytes;
  for (size_t i = 0; i < count && fits; ++i) {
    const RowText given = row(i);
    const SafeRow r(given.songName, given.path);
    const std::optional<std::string> name = ToAnsi(r.name(), codePage);
    const size_t slash = r.path().rfind('\\');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : r.path().substr(0, slash + 1);
    const std::string_view file = r.path().substr(folder.size());
    if (i == 0 || folder != folderText) {
      folderText.assign(folder);
      folderBytes = ToAnsi(folder, codePage);
    }
    std::optional<std::string> fileBytes = !name || !folderBytes ? std::nullopt
                                           : file == r.name()    ? name
                                                                 : ToAnsi(file, codePage);
    if (fileBytes) {
      AppendPlaylistLine(out, *name, *folderBytes + *fileBytes, lead);
    } else {
      fits = false;
    }
  }
  // Code-page text that happens to begin with the mark's bytes (a 1252 name beginning
  // with "ï»¿") would read back as UTF-8: such a list is written in UTF-8 too, so the mark
  // always means UTF-8.
  if (fits && out.compare(0, kUtf8Mark.size(), kUtf8Mark) != 0) return out;
  // A row the code page cannot hold: the whole file is UTF-8, which holds every row.
  out.assign(kUtf8Mark);
  for (size_t i = 0; i < count; ++i) {
    const RowText given = row(i);
    const SafeRow r(given.songName, given.path);
    AppendPlaylistLine(out, r.name(), r.path(), text::kSingleByteLeadBytes);
  }
  return out;
}

}  // namespace playlist
