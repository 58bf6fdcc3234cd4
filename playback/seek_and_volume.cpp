#include "playback/seek_and_volume.h"

#include "audio/audio_engine.h"
#include "playback/now_playing_display.h"
#include "playback/play_control.h"
#include "playback/seek_bar.h"
#include "playback/volume_levels.h"
#include "state/now_playing.h"
#include "state/settings.h"

namespace {

void Seek(playback::SeekPress where, int x) {
  // Playing, stalled or paused: a paused stream resumes from the new place.
  if (LiveStreamState() == state::StreamState::Stopped) return;
  const int p = playback::ClampSeekX(x);
  SetPlace(playback::SeekBytesFor(where, p, NowPlaying.bytesPerPixel));
  Engine.SetPosition(NowPlaying.stream, NowPlaying.positionBytes);
  // Drawn up to the pressed point; the next tick corrects it to the real position.
  NowPlaying.seekPixels = p;
  ShowPosition();
}

// The volume the library plays at: none while muted.
void ApplyToStream() {
  Engine.SetAttribute(playback::VolumeAttribute(NowPlaying.volume), NowPlaying.stream);
}

}  // namespace

void SeekOnFill(int x) { Seek(playback::SeekPress::OnFill, x); }
void SeekOnTrack(int x) { Seek(playback::SeekPress::OnTrack, x); }

void SeekBySeconds(double seconds) {
  if (LiveStreamState() == state::StreamState::Stopped) return;
  const uint32_t stream = NowPlaying.stream;
  const int64_t step = Engine.SecondsToBytes(stream, seconds < 0 ? -seconds : seconds);
  if (step < 0) return;
  const int64_t target = playback::SteppedPosition(
      Engine.GetPosition(stream), seconds < 0 ? -step : step, Engine.GetLength(stream));
  if (target < 0 || !Engine.SetPosition(stream, target)) return;
  // Paused, no tick comes to show the new place.
  SetPlace(target);
  ShowPosition();
}

void StepVolume(int pixels) { SetVolumeFromBar(NowPlaying.volume + pixels); }

void SetVolumeFromBar(int x) {
  NowPlaying.volume = playback::ClampVolumeX(x);
  NowPlaying.muted = false;
  ApplyToStream();
  state::SetVolumeSetting(NowPlaying.volume);
  ShowVolume();
}

void ApplyVolume() {
  NowPlaying.muted = false;
  state::SetVolumeSetting(NowPlaying.volume);
  ShowVolume();
}

void MuteVolume() {
  NowPlaying.muted = true;
  NowPlaying.volume = 0;
  ApplyToStream();
  // Not stored: the next start, or an unmute, brings back the volume from before.
  ShowVolume();
}

void UnmuteVolume() {
  NowPlaying.muted = false;
  NowPlaying.volume = state::VolumeSetting();
  ApplyToStream();
  state::SetVolumeSetting(NowPlaying.volume);
  ShowVolume();
}
