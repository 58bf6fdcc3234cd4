// Where the program keeps everything: its own directory.
#pragma once
#include <string>

namespace state {

// The running executable's directory, without a trailing backslash.
std::string ProgramDirectory();

}  // namespace state

// Set once at start-up from ProgramDir.
extern std::string ProgramDir;
extern std::string SettingsPath;  // ProgramDir + "\配置文件.ini"
extern std::string ImagesDir;     // ProgramDir + "\images\"
extern std::string PlaylistFile;  // ProgramDir + "\播放列表.pl"
