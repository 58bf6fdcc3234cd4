// The playlist on the player's windows in the test process: a fixture and helpers to read
// the list.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/playlist_rows.h"
#include "tests/support/player_windows.h"
#include "tests/support/test_paths.h"

namespace playlisttest {

struct Row {
  std::string id, name, path;
  bool operator==(const Row& o) const { return id == o.id && name == o.name && path == o.path; }
};
std::ostream& operator<<(std::ostream& os, const Row& r);

std::vector<Row> AllRows();
// Appends rows named "<i>.mp3" with paths "C:\Music\<i>.mp3", i from 1 to n.
void AppendNumberedRows(int n);
std::string CounterLabel();

// Waits until every scan, drop and tag reading started so far has finished and shown its
// rows and names; false when that takes beyond the patience of a test.
bool WaitUntilAddingEnds();

// Runs `action` while a thread timer waits for a top-level window of this process with the
// given class and caption (either may be null), hands it to `onWindow`, and stops.
// Returns whether the window was seen.
bool WhileWindowAppears(const char* className, const char* caption, void (*onWindow)(HWND window),
                        void (*action)());

// Both windows built once per test program (tests/support/player_windows.h), the playlist
// window shown; each test with an empty list and its own program folder, where the
// playlist file is kept.
class PlaylistTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
  testsupport::ProgramFolder dir_;
};

}  // namespace playlisttest
