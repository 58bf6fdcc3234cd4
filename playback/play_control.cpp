#include "playback/play_control.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/state_display.h"
#include "playback/track_counter.h"
#include "playback/volume_levels.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "toolkit/message_loop.h"

namespace {

constexpr int kProgressPeriod = 1000;
constexpr int kSpectrumPeriod = 30;
constexpr unsigned kInformationBox = 64;  // MB_OK | MB_ICONINFORMATION

}  // namespace

state::StreamState LiveStreamState() {
  return state::StreamStateOf(Engine.IsActive(NowPlaying.stream));
}

void ShowStreamState() {
  const playback::StateDisplay d = playback::DisplayFor(NowPlaying.streamState);
  MainWindow.setCaption(d.caption);
  MainWindow.playStateLabel.setText(d.stateLabel);
  // The one offered is shown before the other is hidden, so the place is never empty.
  tk::Button& offered = d.offersPlay ? MainWindow.playButton : MainWindow.pauseButton;
  tk::Button& other = d.offersPlay ? MainWindow.pauseButton : MainWindow.playButton;
  offered.show();
  other.hide();
  MainWindow.progressTimer.setPeriod(d.timersRun ? kProgressPeriod : 0);
  MainWindow.spectrumTimer.setPeriod(d.timersRun ? kSpectrumPeriod : 0);
}

void Play(int row) {
  // The library is brought up by the first play of the run, never at start-up.
  if (!EngineReady) {
    Engine.Init();
    Engine.LoadPlugins();
    EngineReady = true;
  }
  // One stream at a time.
  Engine.Stop(NowPlaying.stream);
  Engine.CloseStream(NowPlaying.stream);

  if (row < 0 || row >= EntryCount()) row = -1;
  SetSelectedRow(row);
  MainWindow.频谱画板.clear();
  MainWindow.seekFill.setWidth(0);

  const PlaylistEntry entry = ReadEntry(row);
  // A row that cannot be opened leaves 0 here; the display still shows it as playing and
  // the next progress tick moves on.
  NowPlaying.stream = Engine.OpenStream(entry.Path);
  // The volume first: a stream starts at full volume, and its first blocks would be heard
  // so, even while muted.
  Engine.SetAttribute(playback::VolumeAttribute(NowPlaying.volume), NowPlaying.stream);
  Engine.Play(NowPlaying.stream, 1);
  NowPlaying.streamState = state::StreamState::Playing;
  NowPlaying.path = entry.Path;
  NowPlaying.row = row;
  ShowStreamState();

  // The trailing blanks keep the end of the name apart from its start as the title wraps.
  MainWindow.titleLabel.setText("正在播放：" + entry.SongName + "     ");
  ShowCounterText();
  PlaylistRows().scrollIntoView(row);
}

void PlaySelected() { Play(SelectedRow()); }

void PlayButtonClick() {
  if (LiveStreamState() != state::StreamState::Stopped) {
    // Resume where it was paused; title, counter and the row stay as they are.
    Engine.Play(NowPlaying.stream, 0);
    NowPlaying.streamState = state::StreamState::Playing;
    ShowStreamState();
  } else if (SelectedRow() == -1) {
    tk::ShowMessageBox("请先添加歌曲！", "未添加歌曲", kInformationBox);
  } else {
    PlaySelected();
  }
}

void PauseTrack() {
  if (LiveStreamState() != state::StreamState::Playing) return;
  Engine.Pause(NowPlaying.stream);
  // Time, title scroll and spectrum all freeze with the timers.
  NowPlaying.streamState = state::StreamState::Paused;
  ShowStreamState();
}
