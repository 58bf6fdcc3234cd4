// The playback state as data: what plays, how, how loud and where. Playback writes it;
// the displays, the spectrum, the playlist and the exit read it. The controls of the main
// window only show it: no decision reads a label's text or a control's place.
//
//   NowPlaying.mode = state::PlayModeFromText(storedText);  // start-up
//   if (NowPlaying.mode == state::PlayMode::RepeatOne) ...  // navigation
//   state::SetPlayModeSetting(NowPlaying.mode);               // stored (state/settings.h)
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "state/row_key.h"

namespace state {

// What follows the end of a track. A stored text the player does not know is kept as
// Unknown: it navigates as LoopAll and shows no mode button.
enum class PlayMode { LoopAll, RepeatOne, Shuffle, Unknown };

// "全部循环", "单曲循环", "随机循环" (the settings file's and the label's text); Unknown for
// any other text.
PlayMode PlayModeFromText(std::string_view text);
// The text of a known mode; empty for Unknown, whose text only the settings file holds.
const char* PlayModeText(PlayMode mode);

// A stream's state, valued as the audio library reports it.
enum class StreamState { Stopped = 0, Playing = 1, Stalled = 2, Paused = 3 };

// The library's value; anything it does not define reads as Stopped.
StreamState StreamStateOf(int libraryValue);

// The volume bar's pixels: the loudest volume.
inline constexpr int kVolumeMax = 50;

struct PlaybackState {
  // The stream opened last; 0 when opening failed; after a stop it still holds the freed
  // handle.
  uint32_t stream = 0;
  // The path of the row last started.
  std::string path;
  // The row last started, 0-based, kept on its track as rows above it are removed; -1
  // before any start and once its own row is removed. The counter shows it from 1.
  int row = -1;
  // The key of that row (state/row_key.h): the playing row, the row that follows it and
  // the row whose new name the title line takes are found by it, never by the path, which
  // other rows may hold too. kNoRowKey before any start.
  RowKey rowKey = kNoRowKey;
  PlayMode mode = PlayMode::LoopAll;
  // What the player shows and does: Playing from a start (even of a row that could not be
  // opened: the next progress tick moves on), Paused, Stopped. The library's own state of
  // `stream`, which changes when a track ends, is asked for where a decision needs it.
  StreamState streamState = StreamState::Stopped;
  // In volume-bar pixels, 0 to kVolumeMax; the library gets volume / 50, the settings file
  // volume * 2.
  int volume = 50;
  // Muted: the volume is 0 until unmuted, when the stored volume comes back.
  bool muted = false;
  // The byte position last shown or sought to (whole: tracks may pass 2^31 bytes).
  int64_t positionBytes = 0;
  // Stream length over the seek bar's width, from the last progress tick; 0 before any.
  int64_t bytesPerPixel = 0;
  // Where the seek bar's fill ends: the pixel of positionBytes, or the point a press on the
  // bar reached until the next tick shows the place.
  int seekPixels = 0;
  // The whole seconds heard at positionBytes, as the elapsed-time label shows them.
  int64_t elapsedSeconds = 0;
};

}  // namespace state
