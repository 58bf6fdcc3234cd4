// Which row plays after the current one, and before it. The decisions read the mode and
// the stream state afresh at every step, since playing a row changes the stream state
// between steps; so the caller supplies them live through this interface.
#pragma once
#include <string>

namespace playback {

class NavigationHost {
 public:
  virtual ~NavigationHost() = default;
  virtual int rowCount() const = 0;
  virtual std::string rowPath(int row) const = 0;
  virtual int selectedRow() const = 0;
  virtual void setSelectedRow(int row) = 0;
  // The path of the row last started.
  virtual std::string currentPath() const = 0;
  virtual std::string modeText() const = 0;
  // 0 stopped (or no stream), 1 playing, 2 stalled, 3 paused.
  virtual int streamState() const = 0;
  // A uniform draw from 0 to count - 1.
  virtual int randomRow(int count) = 0;
  // Opens and plays the selected row from its start.
  virtual void playSelected() = 0;
};

// Selects the first row whose path equals the current path byte for byte; leaves the
// selection alone when none does.
void LocatePlayingRow(NavigationHost& host);
void NextTrack(NavigationHost& host);
void PreviousTrack(NavigationHost& host);

// Uniform over 0..count-1 from a generator seeded once per run; 0 when count < 1.
int UniformRandomRow(int count);

}  // namespace playback
