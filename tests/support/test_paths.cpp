#include "tests/support/test_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "text/code_page.h"

#ifdef _WIN32
#include <windows.h>

#include "text/utf8.h"
#endif

namespace testsupport {

namespace fs = std::filesystem;

std::string HostPath(const std::string& unixPath) {
#ifdef _WIN32
  // Only an absolute Unix path is mapped, so /home/a/b becomes Z:\home\a\b. Empty or relative
  // paths are returned as they are.
  if (!unixPath.empty() && unixPath[0] == '/') {
    std::string p = "Z:" + unixPath;
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }
#endif
  return unixPath;
}

static std::string Env(const char* name) {
  const char* v = std::getenv(name);
  // An unset variable gives an empty string rather than an error.
  return v ? HostPath(v) : std::string();
}

std::string SourceDir() { return Env("LYRAFEN_SOURCE_DIR"); }
std::string BinaryDir() { return Env("LYRAFEN_BINARY_DIR"); }

std::string BuiltAppDir() {
#ifdef _WIN32
  return BinaryDir() + "\\Lyrafen";
#else
  return BinaryDir() + "/Lyrafen";
#endif
}

TempDir::TempDir() {
  std::random_device rd;
  fs::path base = fs::temp_directory_path();
  // Up to 100 random names are tried. If every create fails, path_ stays empty and the destructor
  // removes nothing.
  for (int i = 0; i < 100; ++i) {
    fs::path p = base / ("lyrafen-test-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
#ifdef _WIN32
      path_ = text::Utf8(p.wstring());
#else
      path_ = p.string();
#endif
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
#ifdef _WIN32
  if (!path_.empty()) fs::remove_all(fs::path(text::Wide(path_)), ec);
#else
  if (!path_.empty()) fs::remove_all(path_, ec);
#endif
}

std::FILE* OpenFile(const std::string& path, const char* mode) {
#ifdef _WIN32
  return _wfopen(text::Wide(path).c_str(), text::Wide(mode).c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

std::string TempDir::file(const std::string& name) const {
#ifdef _WIN32
  return path_ + "\\" + name;
#else
  return path_ + "/" + name;
#endif
}

std::string Gbk(const std::string& utf8) {
  return text::ToCodePage(utf8, text::kGbk).value_or(std::string());
}

std::string ReadFileBytes(const std::string& path) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) return {};
  std::string s;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::FILE* f = OpenFile(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose is checked as well, since buffered bytes are written out only then.
  return std::fclose(f) == 0 && ok;
}

bool FileExists(const std::string& path) {
  std::FILE* f = OpenFile(path, "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace testsupport
