#include "playlist/playlist_import.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "text/ansi_text.h"

namespace playlist {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  text.remove_prefix(text.size() - tail.size());
  for (size_t i = 0; i < tail.size(); ++i)
    if (AsciiLower(text[i]) != tail[i]) return false;
  return true;
}

std::string_view Trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Calls `line` for each line; CR LF, LF and a lone CR all end one.
template <typename Line>
void ForEachLine(std::string_view text, Line line) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    line(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
}

// "scheme://…" with a scheme of two or more letters, digits, "+", "-" or "." after a
// letter: a stream or a web page, not a file ("C://" has one letter: a drive).
bool IsUrl(std::string_view entry) {
  const size_t colon = entry.find("://");
  if (colon == std::string_view::npos || colon < 2) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(entry[0])) return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = entry[i];
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

void AddEntry(std::string_view text, std::vector<std::string>& entries) {
  text = Trimmed(text);
  if (text.empty() || IsUrl(text)) return;
  entries.emplace_back(text);
}

// PLS: "FileN=path" under any section; N is one or more decimal digits.
void ReadPls(std::string_view text, std::vector<std::string>& entries) {
  std::vector<std::pair<uint64_t, std::string>> numbered;
  ForEachLine(text, [&](std::string_view line) {
    line = Trimmed(line);
    if (line.size() < 6 || AsciiLower(line[0]) != 'f' || AsciiLower(line[1]) != 'i' ||
        AsciiLower(line[2]) != 'l' || AsciiLower(line[3]) != 'e')
      return;
    size_t i = 4;
    uint64_t number = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
      // Past 18 digits the number is held: the order among such entries stays the file's.
      if (number < 100000000000000000ULL) number = number * 10 + (line[i] - '0');
      ++i;
    }
    if (i == 4 || i >= line.size() || line[i] != '=') return;
    std::vector<std::string> one;
    AddEntry(line.substr(i + 1), one);
    if (!one.empty()) numbered.emplace_back(number, std::move(one.front()));
  });
  std::stable_sort(numbered.begin(), numbered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < numbered.size(); ++i) {
    if (i > 0 && numbered[i].first == numbered[i - 1].first) continue;
    entries.push_back(std::move(numbered[i].second));
  }
}

}  // namespace

ImportKind ImportKindOf(std::string_view path) {
  if (EndsWithIgnoringCase(path, ".m3u")) return ImportKind::M3u;
  if (EndsWithIgnoringCase(path, ".m3u8")) return ImportKind::M3u8;
  if (EndsWithIgnoringCase(path, ".pls")) return ImportKind::Pls;
  return ImportKind::None;
}

ImportedEntries ReadImportedPlaylist(std::string_view bytes, ImportKind kind) {
  ImportedEntries result;
  result.utf8 = kind == ImportKind::M3u8;
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bytes.remove_prefix(kUtf8Bom.size());
    result.utf8 = true;
  }
  if (kind == ImportKind::Pls) {
    ReadPls(bytes, result.entries);
  } else if (kind != ImportKind::None) {
    ForEachLine(bytes, [&](std::string_view line) {
      if (!Trimmed(line).empty() && Trimmed(line).front() == '#') return;
      AddEntry(line, result.entries);
    });
  }
  return result;
}

std::string ResolveEntryPath(std::string_view entry, std::string_view folder) {
  std::string path(entry);
  // "/" is no trail byte of a double-byte character in the code pages the player meets,
  // so every "/" is a separator.
  std::replace(path.begin(), path.end(), '/', '\\');
  const bool drive = path.size() >= 2 && path[1] == ':' &&
                     ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'));
  if (drive || path.rfind("\\\\", 0) == 0) return path;
  if (!path.empty() && path[0] == '\\') {
    // The root of the playlist's drive.
    if (folder.size() >= 2 && folder[1] == ':') return std::string(folder.substr(0, 2)) + path;
    return path;
  }
  std::string joined(folder);
  if (!joined.empty() && joined.back() != '\\') joined += '\\';
  return joined + path;
}

namespace {

void AppendOneLine(std::string& out, std::string_view text) {
  for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
  out += "\r\n";
}

}  // namespace

void AppendM3u8Entry(std::string& out, std::string_view songNameUtf8, std::string_view pathUtf8) {
  out += "#EXTINF:-1,";
  AppendOneLine(out, songNameUtf8);
  AppendOneLine(out, pathUtf8);
}

}  // namespace playlist
