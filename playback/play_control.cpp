#include "playback/play_control.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/track_counter.h"
#include "playback/volume.h"
#include "playback/volume_levels.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "toolkit/message_loop.h"

namespace {

constexpr int kProgressPeriod = 1000;
constexpr int kSpectrumPeriod = 30;
constexpr unsigned kInformationBox = 64;  // MB_OK | MB_ICONINFORMATION

void StartTimers() {
  MainWindow.progressTimer.setPeriod(kProgressPeriod);
  MainWindow.spectrumTimer.setPeriod(kSpectrumPeriod);
}

}  // namespace

void PlaySelected() {
  // The library is brought up by the first play of the run, never at start-up.
  if (!EngineReady) {
    Engine.Init();
    Engine.LoadPlugins();
    EngineReady = true;
  }
  // One stream at a time.
  Engine.Stop(CurrentStream);
  Engine.CloseStream(CurrentStream);

  MainWindow.频谱画板.clear();
  MainWindow.seekFill.setWidth(0);
  MainWindow.pauseButton.show();
  MainWindow.playButton.hide();
  MainWindow.setCaption("Lyrafen - [正在播放]");

  const int row = SelectedRow();
  const PlaylistEntry entry = ReadEntry(row);
  // A row that cannot be opened leaves 0 here; the display still shows it as playing and
  // the next progress tick moves on.
  CurrentStream = Engine.OpenStream(entry.Path);
  // The volume first: a stream starts at full volume, and its first blocks would be heard
  // so, even while muted.
  Engine.SetAttribute(playback::VolumeAttribute(Volume), CurrentStream);
  Engine.Play(CurrentStream, 1);
  StartTimers();

  // The trailing blanks keep the end of the name apart from its start as the title wraps.
  MainWindow.titleLabel.setText("正在播放：" + entry.SongName + "     ");
  MainWindow.playStateLabel.setText("状态:播放");
  CurrentPath = entry.Path;
  CurrentTrackNumber = row + 1;
  ShowCounterText();
  PlaylistRows().scrollIntoView(row);
}

void PlayButtonClick() {
  if (Engine.IsActive(CurrentStream) != 0) {
    // Resume where it was paused; title, counter and CurrentPath stay as they are.
    Engine.Play(CurrentStream, 0);
    StartTimers();
    MainWindow.playButton.hide();
    MainWindow.pauseButton.show();
    MainWindow.setCaption("Lyrafen - [正在播放]");
    MainWindow.playStateLabel.setText("状态:播放");
  } else if (SelectedRow() == -1) {
    tk::ShowMessageBox("请先添加歌曲！", "未添加歌曲", kInformationBox);
  } else {
    PlaySelected();
  }
}

void PauseTrack() {
  if (Engine.IsActive(CurrentStream) != 1) return;
  Engine.Pause(CurrentStream);
  // Time, title scroll and spectrum all freeze with the timers.
  MainWindow.progressTimer.setPeriod(0);
  MainWindow.spectrumTimer.setPeriod(0);
  MainWindow.playButton.show();
  MainWindow.pauseButton.hide();
  MainWindow.setCaption("Lyrafen - [暂停播放]");
  MainWindow.playStateLabel.setText("状态:暂停");
}
