/*
 * Decides the next and previous rows through the NavigationHost interface, reading the stream
 * state afresh after each play. It also works out ahead of time which row the end of a track leads
 * to. Random draws come from one generator kept for the whole run.
 */
#include "playback/navigation.h"

#include <random>

namespace playback {

using state::PlayMode;
using state::StreamState;

int LocatePlayingRow(NavigationHost& host) {
  const int row = host.playingRow();
  // A playing row that is no longer listed falls back to the selection, which may itself be -1.
  if (row < 0 || row >= host.rowCount()) return host.selectedRow();
  host.setSelectedRow(row);
  return row;
}

// The row after `row`, wrapping from the last to the first.
static int RowAfter(const NavigationHost& host, int row) {
  return row == host.rowCount() - 1 ? 0 : row + 1;
}

void NextTrack(NavigationHost& host) {
  int row = LocatePlayingRow(host);
  if (row == -1) return;
  const PlayMode mode = host.mode();
  // Shuffle draws a row, and the code below then plays the row after the draw.
  if (mode == PlayMode::Shuffle) row = host.randomRow(host.rowCount());
  if (mode != PlayMode::RepeatOne || host.streamState() != StreamState::Stopped) {
    row = RowAfter(host, row);
    host.play(row);
  }
  // Repeat-one with nothing playing (the track ended, or the row above failed to open):
  // the same row again from its start.
  if (mode == PlayMode::RepeatOne && host.streamState() == StreamState::Stopped) host.play(row);
}

void PreviousTrack(NavigationHost& host) {
  int row = LocatePlayingRow(host);
  if (row == -1) return;
  if (host.mode() == PlayMode::Shuffle) {
    row = host.randomRow(host.rowCount());
    host.play(row);
  }
  // This steps back only while a stream is playing, and never above the first row.
  if (host.streamState() == StreamState::Playing && row != 0) {
    row = row - 1;
    host.play(row);
  }
}

int RowAfterEnd(PlayMode mode, int playingRow, int rowCount, int drawnRow) {
  if (rowCount < 1) return -1;
  if (playingRow < 0 || playingRow >= rowCount) playingRow = 0;
  if (mode == PlayMode::RepeatOne) return playingRow;
  const int from = mode == PlayMode::Shuffle ? drawnRow : playingRow;
  // Example: with 5 rows in normal mode, playing row 4 gives 0 and playing row 2 gives 3; in
  // shuffle, a drawn row of -1 gives 0.
  return from >= rowCount - 1 || from < 0 ? 0 : from + 1;
}

int UniformRandomRow(int count) {
  if (count < 1) return 0;
  // The generator is seeded once, on the first call.
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

}  // namespace playback
