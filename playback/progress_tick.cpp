#include "playback/progress_tick.h"

#include "audio/audio_engine.h"
#include "playback/now_playing_display.h"
#include "playback/play_control.h"
#include "playback/seek_bar.h"
#include "playback/title_line.h"
#include "playback/title_scroll.h"
#include "state/now_playing.h"

using state::StreamState;

void ProgressTick() {
  const uint32_t stream = NowPlaying.stream;
  playback::ShowTitle(playback::ScrollTitle(playback::Title()));

  // The length too: a decoder may settle a track's true length as it reaches its end.
  NowPlaying.bytesPerPixel = playback::BytesPerPixelFor(Engine.GetLength(stream));
  SetPlace(Engine.GetPosition(stream));
  ShowPosition();

  // A row that could not be opened is left here; the end of a track is told by the
  // library as it is heard, and seen here too should that message not come.
  if (LiveStreamState() == StreamState::Stopped) {
    MoveOnFromEndedTrack();
  } else {
    QueueFollowingTrack();
  }
}
