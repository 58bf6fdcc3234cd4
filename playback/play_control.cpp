#include "playback/play_control.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/elapsed_time.h"
#include "playback/progress_tick.h"
#include "playback/seek_bar.h"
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

namespace {

// Opens `row` and starts it `seconds` in (its start for 0, or when the place cannot be
// reached), playing or paused there.
void Start(int row, double seconds, bool paused) {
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
  const uint32_t stream = Engine.OpenStream(entry.Path);
  NowPlaying.stream = stream;
  bool placed = false;
  if (seconds > 0) {
    const int64_t bytes = Engine.SecondsToBytes(stream, seconds);
    placed = bytes > 0 && Engine.SetPosition(stream, bytes);
  }
  // The volume first: a stream starts at full volume, and its first blocks would be heard
  // so, even while muted. One that is only cued, paused, is not heard at all.
  Engine.SetAttribute(paused ? 0.0f : playback::VolumeAttribute(NowPlaying.volume), stream);
  // A fresh start plays from the start; a placed one from its place.
  Engine.Play(stream, placed ? 0 : 1);
  if (paused) {
    Engine.Pause(stream);
    Engine.SetAttribute(playback::VolumeAttribute(NowPlaying.volume), stream);
  }
  NowPlaying.streamState = paused ? state::StreamState::Paused : state::StreamState::Playing;
  NowPlaying.path = entry.Path;
  NowPlaying.row = row;
  ShowStreamState();
  if (placed) {
    // No tick runs while paused: the time and the bar show the place now.
    NowPlaying.bytesPerPixel = playback::BytesPerPixelFor(Engine.GetLength(stream));
    NowPlaying.positionBytes = Engine.GetPosition(stream);
    const int fill = playback::FillWidthFor(NowPlaying.positionBytes, NowPlaying.bytesPerPixel);
    MainWindow.位置钮.setLeft(fill);
    MainWindow.seekFill.setWidth(fill);
    MainWindow.elapsedTimeLabel.setText(playback::ElapsedText(
        playback::WholeSeconds(Engine.BytesToSeconds(stream, NowPlaying.positionBytes))));
  }

  // The trailing blanks keep the end of the name apart from its start as the title wraps.
  MainWindow.titleLabel.setText("正在播放：" + entry.SongName + "     ");
  ShowCounterText();
  PlaylistRows().scrollIntoView(row);
}

}  // namespace

void Play(int row) { Start(row, 0.0, false); }

void ResumeRow(int row, double seconds, bool playing) { Start(row, seconds, !playing); }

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

void TogglePlayPause() {
  const state::StreamState live = LiveStreamState();
  if (live == state::StreamState::Playing)
    PauseTrack();
  else if (live != state::StreamState::Stopped || SelectedRow() != -1)
    PlayButtonClick();
}

void StopPlayback() {
  if (LiveStreamState() == state::StreamState::Stopped) return;
  ShowStopped();
}
