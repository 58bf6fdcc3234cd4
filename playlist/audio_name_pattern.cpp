/*
 * Tests file names against the player's audio extension list without a regex engine, and builds
 * the same list as a regular expression for code that wants one. Both read kAudioExtensionList.
 * IsScannedTrack and IsScannedFolder combine the name test with a listing entry's attribute bits.
 */
#include "playlist/audio_name_pattern.h"

#include <vector>

namespace playlist {

namespace {

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains `from` (as "+"
  // becoming "\+" does) is not found again and the loop ends.
  for (size_t i = s.find(from); i != std::string::npos; i = s.find(from, i + to.size()))
    s.replace(i, from.size(), to);
}

// The extensions of the list, lower case, without "*.": "mp3", "mp2", ...
const std::vector<std::string>& Extensions() {
  // Built once, on the first call. The entries stay lower case, since MatchesAudioNamePattern
  // folds only the name's letters.
  static const std::vector<std::string> list = [] {
    std::vector<std::string> out;
    std::string_view all = kAudioExtensionList;
    while (!all.empty()) {
      size_t semi = all.find(';');
      std::string_view piece = all.substr(0, semi);
      if (piece.substr(0, 2) == "*.") piece.remove_prefix(2);
      out.emplace_back(piece);
      if (semi == std::string_view::npos) break;
      all.remove_prefix(semi + 1);
    }
    return out;
  }();
  return list;
}

unsigned char Fold(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

}  // namespace

std::string AudioNamePattern() {
  std::string pattern;
  std::string_view all = kAudioExtensionList;
  while (!all.empty()) {
    size_t semi = all.find(';');
    // Each entry "*.mp3" becomes ".*.mp3|". Dropping the last "|" and escaping the dot after ".*"
    // then gives ".*\.mp3".
    pattern += ".";
    pattern += all.substr(0, semi);
    pattern += "|";
    if (semi == std::string_view::npos) break;
    all.remove_prefix(semi + 1);
  }
  if (!pattern.empty()) pattern.pop_back();
  ReplaceAll(pattern, "+", "\\+");
  ReplaceAll(pattern, ".*.", ".*\\.");
  return pattern;
}

bool MatchesAudioNamePattern(std::string_view name) {
  for (const std::string& ext : Extensions()) {
    // Too short to hold a dot plus this extension.
    if (name.size() < ext.size() + 1) continue;
    // For "Song.MP3" and "mp3": dot = 8 - 3 - 1 = 4, name[4] is '.', and "MP3" folds to "mp3".
    size_t dot = name.size() - ext.size() - 1;
    if (name[dot] != '.') continue;
    bool same = true;
    for (size_t i = 0; i < ext.size() && same; ++i)
      same =
          Fold(static_cast<unsigned char>(name[dot + 1 + i])) == static_cast<unsigned char>(ext[i]);
    if (!same) continue;
    // ".*" in front of the dot: any bytes but the two line terminators.
    if (name.substr(0, dot).find_first_of("\r\n") != std::string_view::npos) return false;
    return true;
  }
  return false;
}

bool IsScannedTrack(uint32_t attributes, std::string_view name) {
  return !(attributes & kFolderAttribute) && MatchesAudioNamePattern(name);
}

bool IsScannedFolder(uint32_t attributes, uint32_t reparseTag, std::string_view name) {
  if (!(attributes & kFolderAttribute) || name == "." || name == "..") return false;
  if (!(attributes & kReparsePointAttribute)) return true;
  // The tag's name-surrogate bit: the reparse point stands for another named place.
  constexpr uint32_t kNameSurrogate = 0x20000000;
  return reparseTag != 0 && !(reparseTag & kNameSurrogate);
}

}  // namespace playlist
