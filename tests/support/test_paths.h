// Where a test finds the source tree, the build tree and the built player.
#pragma once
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

std::string ReadFileBytes(const std::string& path);
bool WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);

}  // namespace testsupport
