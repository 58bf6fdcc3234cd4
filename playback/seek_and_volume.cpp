#include "playback/seek_and_volume.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/elapsed_time.h"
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
  NowPlaying.positionBytes = playback::SeekBytesFor(where, p, NowPlaying.bytesPerPixel);
  Engine.SetPosition(NowPlaying.stream, NowPlaying.positionBytes);
  // Drawn up to the pressed point; the next tick corrects it to the real position.
  MainWindow.位置钮.setLeft(p);
  MainWindow.seekFill.setWidth(p);
}

// The volume bar and its hidden holder show `volume`.
void ShowVolume(int volume) {
  MainWindow.音量钮.setLeft(volume);
  MainWindow.volumeFill.setWidth(playback::VolumeFillWidth(volume));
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
  NowPlaying.positionBytes = target;
  const int fill = playback::FillWidthFor(target, NowPlaying.bytesPerPixel);
  MainWindow.位置钮.setLeft(fill);
  MainWindow.seekFill.setWidth(fill);
  // Paused, no tick comes to show the new time.
  MainWindow.elapsedTimeLabel.setText(
      playback::ElapsedText(playback::WholeSeconds(Engine.BytesToSeconds(stream, target))));
}

void StepVolume(int pixels) { SetVolumeFromBar(NowPlaying.volume + pixels); }

void SetVolumeFromBar(int x) {
  NowPlaying.volume = playback::ClampVolumeX(x);
  Engine.SetAttribute(playback::VolumeAttribute(NowPlaying.volume), NowPlaying.stream);
  ApplyVolume();
}

void ApplyVolume() {
  MainWindow.muteButton.show();
  MainWindow.unmuteButton.hide();
  ShowVolume(NowPlaying.volume);
  state::SetVolumeSetting(NowPlaying.volume);
}

void MuteVolume() {
  MainWindow.muteButton.hide();
  MainWindow.unmuteButton.show();
  NowPlaying.volume = 0;
  Engine.SetAttribute(0.0f, NowPlaying.stream);
  ShowVolume(0);
  // Not stored: the next start, or an unmute, brings back the volume from before.
}

void UnmuteVolume() {
  MainWindow.muteButton.show();
  MainWindow.unmuteButton.hide();
  NowPlaying.volume = state::VolumeSetting();
  Engine.SetAttribute(playback::VolumeAttribute(NowPlaying.volume), NowPlaying.stream);
  ApplyVolume();
}
