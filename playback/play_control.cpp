#include "playback/play_control.h"

#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "playback/elapsed_time.h"
#include "playback/navigation.h"
#include "playback/now_playing_display.h"
#include "playback/seek_bar.h"
#include "playback/title_line.h"
#include "playback/track_counter.h"
#include "playback/volume_levels.h"
#include "state/now_playing.h"
#include "state/playlist_rows.h"
#include "toolkit/message_loop.h"
#include "toolkit/window.h"

namespace {

constexpr unsigned kInformationBox = 64;  // MB_OK | MB_ICONINFORMATION

// The track queued to follow the current one, as last told to the library.
struct Following {
  // What the library was told to open ahead (empty: nothing). A join is kept when the row
  // decided at the end holds this file, whichever row that is.
  std::string path;
  int drawnRow = -1;  // shuffle: the draw it was decided from, kept while it is a row
} following;

// Receives the library's end-of-track messages on the window thread.
class StreamEvents : public tk::Window {
 public:
  void create() {
    if (handle() != nullptr) return;
    tk::WindowClass windowClass;
    windowClass.name = "LyrafenStreamEvents";
    windowClass.cursor = nullptr;
    createWindow(windowClass, 0, "", 0, 0, 0, 0, 0, HWND_MESSAGE);
  }

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == AudioEngine::EndMessage()) {
      TrackEndHeard(static_cast<uint32_t>(wp), lp != 0);
      return 0;
    }
    return Window::handleMessage(msg, wp, lp);
  }
} streamEvents;

// The row the end of the current track moves to, decided now.
int DecideFollowingRow() {
  const int count = EntryCount();
  // From the row last started, found by its key: another row may hold the same path.
  const int playing = PlaylistRows().rowOfKey(NowPlaying.rowKey);
  if (NowPlaying.mode == state::PlayMode::Shuffle &&
      (following.drawnRow < 0 || following.drawnRow >= count)) {
    following.drawnRow = playback::UniformRandomRow(count);
  }
  return playback::RowAfterEnd(NowPlaying.mode, playing, count, following.drawnRow);
}

// Shows `row`, whose track the stream now plays from its start, as Play shows a start.
void ShowJoinedRow(int row) {
  const PlaylistEntry entry = ReadEntry(row);
  SetSelectedRow(row);
  NowPlaying.path = entry.Path;
  NowPlaying.row = row;
  NowPlaying.rowKey = PlaylistRows().key(row);
  SetPlace(0);
  ShowPosition();
  playback::ShowTitle(playback::PlayingTitle(entry.SongName));
  ShowCounterText();
  PlaylistRows().scrollIntoView(row);
}

TrackGainSource trackGainSource = nullptr;

float TrackGainOf(const std::string& path) {
  return trackGainSource && !path.empty() ? trackGainSource(path) : 1.0f;
}

}  // namespace

void SetTrackGainSource(TrackGainSource source) { trackGainSource = source; }

void QueueFollowingTrack() {
  if (NowPlaying.stream == 0 || NowPlaying.streamState == state::StreamState::Stopped) return;
  const int row = DecideFollowingRow();
  const std::string path = row >= 0 ? ReadEntry(row).Path : std::string();
  if (path == following.path) return;  // already queued: asking again would undo a join
  following.path = path;
  Engine.QueueNext(NowPlaying.stream, path, TrackGainOf(path));
}

void TrackEndHeard(uint32_t stream, bool joined) {
  // A message about a stream closed since (a row chosen, a stop) comes too late to matter;
  // a stopped stream keeps its handle in NowPlaying, so its state says it was stopped.
  if (stream == 0 || stream != NowPlaying.stream ||
      NowPlaying.streamState == state::StreamState::Stopped) {
    return;
  }
  if (joined) {
    // The list or the mode may have changed since the track was queued; the track only
    // stays when the end of the last one would still have chosen it.
    const int row = DecideFollowingRow();
    if (!following.path.empty() && row >= 0 && ReadEntry(row).Path == following.path) {
      following = Following{};
      ShowJoinedRow(row);
      QueueFollowingTrack();
      return;
    }
  } else if (NowPlaying.streamState != state::StreamState::Playing ||
             LiveStreamState() != state::StreamState::Stopped) {
    return;
  }
  MoveOnFromEndedTrack();
}

state::StreamState LiveStreamState() { return Engine.IsActive(NowPlaying.stream); }

void SetPlace(int64_t positionBytes) {
  NowPlaying.positionBytes = positionBytes;
  NowPlaying.seekPixels = playback::FillWidthFor(positionBytes, NowPlaying.bytesPerPixel);
  NowPlaying.elapsedSeconds =
      positionBytes > 0
          ? playback::WholeSeconds(Engine.BytesToSeconds(NowPlaying.stream, positionBytes))
          : 0;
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
  streamEvents.create();
  // One stream at a time.
  Engine.Stop(NowPlaying.stream);
  Engine.CloseStream(NowPlaying.stream);

  if (row < 0 || row >= EntryCount()) row = -1;
  SetSelectedRow(row);
  MainWindow.频谱画板.clear();

  const PlaylistEntry entry = ReadEntry(row);
  // A row that cannot be opened leaves 0 here; the display still shows it as playing and
  // the next progress tick moves on.
  const uint32_t stream = Engine.OpenStream(entry.Path);
  NowPlaying.stream = stream;
  // The track's own gain before its first block is decoded.
  if (stream != 0) Engine.SetGain(stream, TrackGainOf(entry.Path));
  bool placed = false;
  if (seconds > 0) {
    const int64_t bytes = Engine.SecondsToBytes(stream, seconds);
    placed = bytes > 0 && Engine.SetPosition(stream, bytes);
  }
  // The volume first: a stream starts at full volume, and its first blocks would be heard
  // so, even while muted. One that is only cued, paused, is not heard at all.
  Engine.SetAttribute(paused ? 0.0f : playback::VolumeAttribute(NowPlaying.volume), stream);
  // The end is told as it is heard, so the next track starts then, not at the next tick.
  Engine.NotifyEnd(stream, streamEvents.handle());
  // A fresh start plays from the start; a placed one from its place.
  Engine.Play(stream, placed ? 0 : 1);
  if (paused) {
    Engine.Pause(stream);
    Engine.SetAttribute(playback::VolumeAttribute(NowPlaying.volume), stream);
  }
  NowPlaying.streamState = paused ? state::StreamState::Paused : state::StreamState::Playing;
  NowPlaying.path = entry.Path;
  NowPlaying.row = row;
  NowPlaying.rowKey = PlaylistRows().key(row);
  // No tick runs while paused: the time and the bar show the place now.
  if (placed) NowPlaying.bytesPerPixel = playback::BytesPerPixelFor(Engine.GetLength(stream));
  SetPlace(placed ? Engine.GetPosition(stream) : 0);
  ShowPosition();
  // The title and the counter before the state, whose caption others watch for: once it
  // says playing, they already show this row.
  playback::ShowTitle(playback::PlayingTitle(entry.SongName));
  ShowCounterText();
  ShowStreamState();
  following = Following{};
  QueueFollowingTrack();
  PlaylistRows().scrollIntoView(row);
}

}  // namespace

void Play(int row) { Start(row, 0.0, false); }

void ResumeRow(int row, double seconds, bool playing) { Start(row, seconds, !playing); }

void PlaySelected() { Play(SelectedRow()); }

void ShowRenamedRow(int row) {
  // Stopped, the line shows no name. The track is found by its row's key, not by its
  // index (rows put in above it move it without telling anyone) nor by its path (another
  // row may hold the same file under another name).
  if (NowPlaying.streamState == state::StreamState::Stopped) return;
  if (row < 0 || row >= EntryCount() || PlaylistRows().key(row) != NowPlaying.rowKey) return;
  playback::ShowTitle(playback::PlayingTitle(std::string(PlaylistRows().songName(row))));
}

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

void ShowStopped() {
  Engine.Stop(NowPlaying.stream);
  Engine.CloseStream(NowPlaying.stream);
  NowPlaying.streamState = state::StreamState::Stopped;
  MainWindow.频谱画板.clear();
  ShowStreamState();
  playback::ShowTitle("Lyrafen");
  SetPlace(0);
  ShowPosition();
}

void MoveOnFromEndedTrack() {
  ShowStopped();
  if (EntryCount() == 0) return;
  // Navigation needs a row to start from when the finished row is no longer listed;
  // when it is, NextTrack finds it and starts from there instead.
  SetSelectedRow(0);
  NextTrack();
}

namespace {

// Navigation over the real list: the stream state is asked of the library each time.
class PlaylistNavigation : public playback::NavigationHost {
 public:
  int rowCount() const override { return EntryCount(); }
  int playingRow() const override { return PlaylistRows().rowOfKey(NowPlaying.rowKey); }
  int selectedRow() const override { return SelectedRow(); }
  void setSelectedRow(int row) override { SetSelectedRow(row); }
  state::PlayMode mode() const override { return NowPlaying.mode; }
  state::StreamState streamState() const override { return LiveStreamState(); }
  int randomRow(int count) override { return playback::UniformRandomRow(count); }
  void play(int row) override { Play(row); }
};

}  // namespace

void NextTrack() {
  PlaylistNavigation host;
  playback::NextTrack(host);
}

void PreviousTrack() {
  PlaylistNavigation host;
  playback::PreviousTrack(host);
}
