#include "playback/navigation.h"

#include <random>

#include "playback/play_mode.h"

namespace playback {

void LocatePlayingRow(NavigationHost& host) {
  const std::string current = host.currentPath();
  const int rows = host.rowCount();
  for (int row = 0; row < rows; ++row) {
    if (host.rowPath(row) == current) {
      host.setSelectedRow(row);
      return;
    }
  }
}

// The row after the selected one, wrapping from the last to the first.
static void AdvanceAndPlay(NavigationHost& host) {
  int row = host.selectedRow();
  if (row == host.rowCount() - 1) row = -1;
  host.setSelectedRow(row + 1);
  host.playSelected();
}

void NextTrack(NavigationHost& host) {
  LocatePlayingRow(host);
  if (host.selectedRow() == -1) return;
  if (host.modeText() == kShuffleText) host.setSelectedRow(host.randomRow(host.rowCount()));
  if (host.modeText() != kRepeatOneText) {
    AdvanceAndPlay(host);
  }
  if (host.modeText() == kRepeatOneText && host.streamState() != 0) {
    AdvanceAndPlay(host);
  }
  // Repeat-one with nothing playing (the track ended, or the row above failed to open):
  // the same row again from its start.
  if (host.modeText() == kRepeatOneText && host.streamState() == 0) {
    host.playSelected();
  }
}

void PreviousTrack(NavigationHost& host) {
  LocatePlayingRow(host);
  if (host.selectedRow() == -1) return;
  if (host.modeText() == kShuffleText) {
    host.setSelectedRow(host.randomRow(host.rowCount()));
    host.playSelected();
  }
  if (host.streamState() == 1 && host.selectedRow() != 0) {
    host.setSelectedRow(host.selectedRow() - 1);
    host.playSelected();
  }
}

int UniformRandomRow(int count) {
  if (count < 1) return 0;
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

}  // namespace playback
