#include "playback/seek_and_volume.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/progress_tick.h"
#include "playback/seek_bar.h"
#include "playback/volume.h"
#include "playback/volume_levels.h"
#include "state/now_playing.h"
#include "state/settings_store.h"
#include "state/settings_values.h"

namespace {

void Seek(playback::SeekPress where, int x) {
  // Playing, stalled or paused: a paused stream resumes from the new place.
  if (Engine.IsActive(CurrentStream) == 0) return;
  MainWindow.位置钮.setLeft(playback::ClampSeekX(x));
  const int p = MainWindow.位置钮.left();
  PositionBytes = playback::SeekBytesFor(where, p, BytesPerPixel);
  Engine.SetPosition(CurrentStream, PositionBytes);
  // Drawn up to the pressed point; the next tick corrects it to the real position.
  MainWindow.seekFill.setWidth(p);
}

}  // namespace

void SeekOnFill(int x) { Seek(playback::SeekPress::OnFill, x); }
void SeekOnTrack(int x) { Seek(playback::SeekPress::OnTrack, x); }

void SetVolumeFromBar(int x) {
  MainWindow.音量钮.setLeft(playback::ClampVolumeX(x));
  Volume = MainWindow.音量钮.left();
  Engine.SetAttribute(playback::VolumeAttribute(Volume), CurrentStream);
  ApplyVolume();
}

void ApplyVolume() {
  MainWindow.muteButton.show();
  MainWindow.unmuteButton.hide();
  MainWindow.音量钮.setLeft(Volume);
  MainWindow.volumeFill.setWidth(playback::VolumeFillWidth(MainWindow.音量钮.left()));
  state::WriteSetting(state::kKeyVolume, playback::StoredVolumeText(Volume));
}

void MuteVolume() {
  MainWindow.muteButton.hide();
  MainWindow.unmuteButton.show();
  Volume = 0;
  Engine.SetAttribute(0.0f, CurrentStream);
  MainWindow.音量钮.setLeft(0);
  MainWindow.volumeFill.setWidth(playback::VolumeFillWidth(0));
  // Not stored: the next start, or an unmute, brings back the volume from before.
}

void UnmuteVolume() {
  MainWindow.muteButton.show();
  MainWindow.unmuteButton.hide();
  Volume = playback::VolumeFromStored(state::ReadSetting(state::kKeyVolume, state::kDefaultVolume));
  Engine.SetAttribute(playback::VolumeAttribute(Volume), CurrentStream);
  ApplyVolume();
}
