// bass.dll exports exactly the functions of its one list (bass_functions.h): the names
// are read from the built file's PE export table, not from a loaded library, so a
// function the player binds by name and the library lacks, or an export nobody declared,
// fails here.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "audiolib/runtime/bass_api.h"
#include "tests/support/audio_paths.h"

namespace {

std::set<std::string> DeclaredNames() {
  std::set<std::string> names;
#define LYRAFEN_BASS_FUNCTION(type, name, parameters, failure) names.insert("BASS_" #name);
#include "audiolib/runtime/bass_functions.h"
#undef LYRAFEN_BASS_FUNCTION
  return names;
}

// The export table of a 64-bit PE file, by name; `error` says what was wrong with the file.
class PeExports {
 public:
  explicit PeExports(std::vector<char> bytes) : bytes_(std::move(bytes)) { read(); }

  std::set<std::string> names;
  size_t functionCount = 0;
  std::string error;

 private:
  template <typename T>
  const T* at(size_t offset) {
    if (offset > bytes_.size() || bytes_.size() - offset < sizeof(T)) return nullptr;
    return reinterpret_cast<const T*>(bytes_.data() + offset);
  }
  // The file offset of a relative virtual address, through the section holding it.
  size_t fileOffset(DWORD rva) {
    for (const IMAGE_SECTION_HEADER& s : sections_) {
      const DWORD size = std::max(s.Misc.VirtualSize, s.SizeOfRawData);
      if (rva >= s.VirtualAddress && rva - s.VirtualAddress < size)
        return s.PointerToRawData + (rva - s.VirtualAddress);
    }
    return bytes_.size();
  }
  void read() {
    const auto* dos = at<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return fail("no DOS header");
    const auto* nt = at<IMAGE_NT_HEADERS64>(static_cast<size_t>(dos->e_lfanew));
    if (!nt || nt->Signature != IMAGE_NT_SIGNATURE ||
        nt->OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
      return fail("no 64-bit PE header");
    const size_t first = static_cast<size_t>(dos->e_lfanew) +
                         offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                         nt->FileHeader.SizeOfOptionalHeader;
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i) {
      const auto* s = at<IMAGE_SECTION_HEADER>(first + i * sizeof(IMAGE_SECTION_HEADER));
      if (!s) return fail("section table cut short");
      sections_.push_back(*s);
    }
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (dir.VirtualAddress == 0) return fail("no export table");
    const auto* exports = at<IMAGE_EXPORT_DIRECTORY>(fileOffset(dir.VirtualAddress));
    if (!exports) return fail("export directory outside the file");
    functionCount = exports->NumberOfFunctions;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
      const auto* rva = at<DWORD>(fileOffset(exports->AddressOfNames) + i * sizeof(DWORD));
      if (!rva) return fail("name table outside the file");
      const size_t offset = fileOffset(*rva);
      if (offset >= bytes_.size()) return fail("name outside the file");
      const char* name = bytes_.data() + offset;
      names.insert(std::string(name, strnlen(name, bytes_.size() - offset)));
    }
  }
  void fail(const char* what) { error = what; }

  std::vector<char> bytes_;
  std::vector<IMAGE_SECTION_HEADER> sections_;
};

TEST(BassExports, TheLibraryExportsExactlyItsList) {
  const std::string path = audiotest::AppDir() + "\\bass.dll";
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  PeExports table(std::vector<char>(std::istreambuf_iterator<char>(file), {}));
  ASSERT_EQ(table.error, "") << path;

  const std::set<std::string> declared = DeclaredNames();
  for (const std::string& name : declared)
    EXPECT_TRUE(table.names.count(name)) << name << " is declared but not exported";
  for (const std::string& name : table.names)
    EXPECT_TRUE(declared.count(name)) << name << " is exported but not in the list";
  // Nothing exported by ordinal alone, out of the list's sight.
  EXPECT_EQ(table.functionCount, table.names.size());
}

}  // namespace
