// Which row plays after the current one, and before it. The decisions read the stream
// state afresh at every step, since playing a row changes it between steps; so the caller
// supplies it live through this interface.
#pragma once
#include "state/playback_state.h"

namespace playback {

class NavigationHost {
 public:
  virtual ~NavigationHost() = default;
  virtual int rowCount() const = 0;
  // The row last started, found by its key (never by its path, which another row may hold
  // too); -1 when it is no longer listed or nothing was started.
  virtual int playingRow() const = 0;
  // The selection: where navigation starts when the row last started is not listed.
  virtual int selectedRow() const = 0;
  virtual void setSelectedRow(int row) = 0;
  virtual state::PlayMode mode() const = 0;
  // The library's state of the stream last opened (Stopped when there is none).
  virtual state::StreamState streamState() const = 0;
  // A uniform draw from 0 to count - 1.
  virtual int randomRow(int count) = 0;
  // Opens and plays the row from its start; the selection follows it.
  virtual void play(int row) = 0;
};

// Selects the row last started and returns it; when it is no longer listed, leaves the
// selection alone and returns it (-1 for none).
int LocatePlayingRow(NavigationHost& host);
void NextTrack(NavigationHost& host);
void PreviousTrack(NavigationHost& host);

// The row the end of a track moves to, as NextTrack decides it when the stream has
// ended: from `playingRow` (the row last started, else 0), the row
// after it, the same row in repeat-one, the row after `drawnRow` in shuffle. -1 for an
// empty list. Decided ahead, it is the track joined to the end of the current one.
int RowAfterEnd(state::PlayMode mode, int playingRow, int rowCount, int drawnRow);

// Uniform over 0..count-1 from a generator seeded once per run; 0 when count < 1.
int UniformRandomRow(int count);

}  // namespace playback
