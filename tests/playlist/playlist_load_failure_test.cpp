// Memory running out while the playlist loads: the rows that made it stay usable, and the
// save at exit never writes that shorter list over the file. The program's allocations are
// made to fail from a chosen one on, so this test program has its own operator new.
#include <windows.h>

#include <atomic>
#include <new>

#include "playlist/playlist_storage.h"
#include "state/paths.h"
#include "tests/playlist/playlist_fixture.h"

namespace {

// Allocations still allowed; below zero, no limit.
std::atomic<long> allocationsLeft{-1};

}  // namespace

void* operator new(std::size_t size) {
  long left = allocationsLeft.load();
  while (left > 0 && !allocationsLeft.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 0) throw std::bad_alloc();
  if (void* p = HeapAlloc(GetProcessHeap(), 0, size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  if (p) HeapFree(GetProcessHeap(), 0, p);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace playlisttest {
namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

TEST_F(PlaylistTest, ALoadCutShortByMemoryNeverOverwritesTheFile) {
  std::string file;
  for (int i = 1; i <= 50; ++i)
    file += std::to_string(i) + ".mp3|C:\\Music\\" + std::to_string(i) + ".mp3\r\n";
  // From failing at once (the file's bytes) to failing after some rows are in.
  for (long allowed : {0L, 1L, 2L, 3L, 5L, 10L, 40L}) {
    SCOPED_TRACE(allowed);
    PlaylistRows().deleteAllRows();
    ASSERT_TRUE(WriteFileBytes(PlaylistFile, file));
    allocationsLeft = allowed;
    EXPECT_NO_THROW(LoadPlaylist());
    allocationsLeft = -1;
    const std::vector<Row> rows = AllRows();
    ASSERT_LT(rows.size(), 50u) << "the budget let the whole file in";
    // What did load is the file's beginning, in order.
    for (size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(rows[i].path, "C:\\Music\\" + std::to_string(i + 1) + ".mp3");
    SavePlaylist();
    EXPECT_EQ(ReadFileBytes(PlaylistFile), file);
  }

  // A load that completes saves again as usual.
  PlaylistRows().deleteAllRows();
  LoadPlaylist();
  ASSERT_EQ(AllRows().size(), 50u);
  PlaylistRows().deleteRow(49);
  SavePlaylist();
  EXPECT_EQ(ReadFileBytes(PlaylistFile), file.substr(0, file.rfind("50.mp3|")));
}

}  // namespace
}  // namespace playlisttest
