// Which entries of a folder listing a folder scan takes: files whose names end in one of
// the player's audio extensions, letters compared without regard to case.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace playlist {

// The extension list the open dialog's first filter and the folder scan share.
inline constexpr const char* kAudioExtensionList =
    "*.mp3;*.mp2;*.mp1;*.ogg;*.wav;*.aif;*.aiff;*.aifc;*.opus;*.mo3;*.xm;*.mod;*.s3m;*.it;"
    "*.mtm;*.umx;*.mdz;*.s3z;*.xmz;*.itz;*.gz;*.aac;*.m4a;*.m4b;*.mp4;*.ac3;*.m4a;*.ape;*.mac;"
    "*.cda;*.flac;*.fla;*.oga;*.ogg;*.mpc;*.mp+;*.mpp;*.tta;*.wma;*.wv";

// The regular expression built from the list: one alternative ".*\.ext" per entry, in
// list order, joined by "|", with "+" escaped. It is matched against a whole name,
// ignoring case.
std::string AudioNamePattern();

// Whether `name` as a whole matches AudioNamePattern() compiled case-insensitively
// (ECMAScript: "." takes any byte but CR and LF). A direct test, without a regex engine:
// a scan of a large tree calls it once per file.
bool MatchesAudioNamePattern(std::string_view name);

// The folder bit of a listing entry's attributes (FILE_ATTRIBUTE_DIRECTORY).
inline constexpr uint32_t kFolderAttribute = 0x10;

// Whether an entry of a folder listing, with its attributes and name, becomes a track: a
// file (not a folder) whose name matches. Its other attributes do not count: a file
// without the archive attribute (as after a backup), hidden, system or read-only is as
// much a track as any other.
bool IsScannedTrack(uint32_t attributes, std::string_view name);

// The reparse-point bit of a listing entry's attributes (FILE_ATTRIBUTE_REPARSE_POINT).
inline constexpr uint32_t kReparsePointAttribute = 0x400;

// Whether a folder of a listing, with its attributes, its reparse tag (what the listing
// gives for a reparse point) and its name, is scanned: every folder but "." and ".." and
// links to other folders. A link is a reparse point whose tag names another place (a mount
// point or junction, a symbolic link: "name surrogate" tags), or one without a tag, as Wine
// lists a Unix symbolic link; it may lead back up the tree. Other reparse points (a cloud
// drive's placeholders, a deduplicated volume's folders) hold files of their own.
bool IsScannedFolder(uint32_t attributes, uint32_t reparseTag, std::string_view name);

}  // namespace playlist
