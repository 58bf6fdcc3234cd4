// Both windows of the player created in the test process (without the start-up sequence),
// the playlist file in a fresh folder, and helpers to read the list.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playlist/playlist_model.h"
#include "tests/support/test_paths.h"

namespace playlisttest {

// Creates the toolkit and both windows once per test program.
void CreateWindowsOnce();

struct Row {
  std::string id, name, path;
  bool operator==(const Row& o) const { return id == o.id && name == o.name && path == o.path; }
};
std::ostream& operator<<(std::ostream& os, const Row& r);

std::vector<Row> AllRows();
// Appends rows named "<i>.mp3" with paths "C:\Music\<i>.mp3", i from 1 to n.
void AppendNumberedRows(int n);
std::string CounterLabel();

// Runs `action` while a thread timer waits for a top-level window of this process with the
// given class and caption (either may be null), hands it to `onWindow`, and stops.
// Returns whether the window was seen.
bool WhileWindowAppears(const char* className, const char* caption, void (*onWindow)(HWND window),
                        void (*action)());

class PlaylistTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  testsupport::TempDir dir_;
};

}  // namespace playlisttest
