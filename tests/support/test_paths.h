// Where a test finds the source tree, the build tree and the built player.
#pragma once
#include <cstdio>
#include <string>

namespace testsupport {

// Environment paths given to every test as Unix paths; under Wine they become Z:\ paths.
std::string SourceDir();
std::string BinaryDir();
// The built portable folder (exe, bass.dll, Plugins\, images\).
std::string BuiltAppDir();
// Unix path -> the path this process can open ("Z:\..." under Wine, unchanged natively).
std::string HostPath(const std::string& unixPath);

// A fresh empty directory, removed with everything in it when the object dies.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// Paths are UTF-8, as the program's; these open them by their full Unicode name.
std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
// UTF-8 text as the GBK bytes a file written on a 936 system holds (the playlist file, the
// settings file); empty when a character has no GBK form.
std::string Gbk(const std::string& utf8);
// The file opened as std::fopen does, by its UTF-8 name.
std::FILE* OpenFile(const std::string& path, const char* mode);

}  // namespace testsupport
