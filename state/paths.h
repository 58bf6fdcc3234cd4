// Where the program keeps everything: its own directory.
#pragma once
#include <string>

namespace state {

// The running executable's directory, without a trailing backslash.
std::string ProgramDirectory();

// The playlist file beside the program.
inline constexpr const char* kPlaylistFileName = "播放列表.pl";

}  // namespace state

// Set once at start-up from ProgramDir.
extern std::string ProgramDir;
// The settings file and the playlist file keep the names the system made of their GBK bytes
// (text::OwnTextAsSystemSawIt): "配置文件.ini" and "播放列表.pl" on 936.
extern std::string SettingsPath;  // ProgramDir + "\配置文件.ini"
extern std::string ImagesDir;     // ProgramDir + "\images\"
extern std::string PlaylistFile;  // ProgramDir + "\播放列表.pl"
