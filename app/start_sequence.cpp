#include "app/start_sequence.h"

#include "app/tray.h"

#include <windows.h>

#include <cstdlib>

#include "app/command_line.h"
#include "app/keyboard.h"
#include "app/resume.h"
#include "app/track_gain.h"
#include "app/tray.h"
#include "audio/audio_engine.h"
#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "handoff/single_instance.h"
#include "playback/mode_buttons.h"
#include "playback/play_control.h"
#include "playback/seek_and_volume.h"
#include "playlist/adding_tracks.h"
#include "playlist/playlist_placement.h"
#include "playlist/playlist_storage.h"
#include "playlist/playlist_window.h"
#include "settings_window/color_painting.h"
#include "skin/skin_images.h"
#include "state/colors.h"
#include "state/now_playing.h"
#include "state/paths.h"
#include "state/settings.h"
#include "state/settings_store.h"
#include "state/settings_values.h"
#include "text/code_page.h"
#include "text/utf8.h"
#include "toolkit/message_loop.h"

std::string CommandLineText;

static void ReadStoredSettings() {
  // A mode text the player does not know is shown as it is and stays in the file.
  NowPlaying.mode = state::PlayModeSetting();
  MainWindow.playModeLabel.setText(state::PlayModeSettingText());
  BackgroundColor = state::ColorSetting(state::PlayerColor::Background);
  FontColor = state::ColorSetting(state::PlayerColor::Font);
  SpectrumColor = state::ColorSetting(state::PlayerColor::Spectrum);
  NowPlaying.volume = state::VolumeSetting();
}

void StartSequence() {
  // 1. The command line.
  CommandLineText = app::JoinArguments(app::SplitCommandLine(text::Utf8(GetCommandLineW())));

  // 2. and 3., as one step that copies started together cannot interleave: when another
  // copy is running it is brought forward and gets the command line, and this copy ends
  // before it touches settings, skin or playlist; otherwise this is the first copy, which
  // records its window and answers later copies.
  if (handoff::SettleInstanceRole(MainWindow, CommandLineText) ==
      handoff::InstanceRole::LaterCopy) {
    MainWindow.destroy();
    std::exit(0);
  }

  // Every track opened or queued from here on plays at its own gain.
  SetTrackGainSource(app::TrackGainFor);

  // 4. Paths.
  // The player's own files keep the names the system made of their GBK bytes, so a copy
  // upgraded in place finds them on every system.
  SettingsPath = ProgramDir + "\\" + text::OwnTextAsSystemSawIt(state::kSettingsFileName);
  ImagesDir = ProgramDir + "\\images\\";
  PlaylistFile = ProgramDir + "\\" + text::OwnTextAsSystemSawIt(state::kPlaylistFileName);

  // 5. The skin.
  SkinImages();

  // 6. The playlist window, hidden and docked below.
  LoadPlaylistWindow();
  PlaylistWindow.hide();
  DockPlaylistWindow();
  // Both windows where they were left, when that is still on a monitor.
  RestoreWindowPlaces();

  // 7. Stored settings.
  ReadStoredSettings();

  // 8. The mode buttons for the stored mode.
  ShowStoredPlayMode();

  // 9. Colors.
  ApplyBackgroundColor();
  ApplyFontColor();

  // 10. The volume bar, unmuted.
  ApplyVolume();

  // 11. Files and folders dropped on the main window join the playlist.
  MainWindow.enableFileDrop(AddDroppedPaths);

  // 12. The playlist window, if it was showing last time.
  ShowStoredPlaylistWindow();

  // 13. The stored playlist.
  LoadPlaylist();

  // The media keys while other programs have the focus.
  RegisterMediaHotKeys();
  // The notification-area icon; a system without one just shows none.
  ShowTrayIcon();

  // 14. The command-line file: found in the list or put at its top, then played.
  // A file given to open wins over picking up the last track.
  if (!CommandLineText.empty())
    OpenOutsidePath(CommandLineText, CommandLineText);
  else
    ResumeLastTrack();
}

void SaveBeforeSessionEnd() {
  SaveResumePoint();
  SavePlaylist();
  state::FlushSettings();
}

void SaveAndExit() {
  // Only once: a session's end can follow a close that is already under way.
  static bool exiting = false;
  if (exiting) return;
  exiting = true;
  // Rows a scan found and names read from tags so far join the list; nothing more starts.
  bool workersIdle = StopAddingTracks();
  // 1. Where the user left off, and the playlist.
  SaveResumePoint();
  SavePlaylist();
  state::FlushSettings();
  // 2. The audio library, whether or not anything was played.
  Engine.Free();
  RemoveTrayIcon();
  MainWindow.destroy();
  PlaylistWindow.destroy();
  // A worker still inside a file (a slow folder, a large tag) would find the program's
  // clean-up freeing what it uses: everything is saved, so the program ends here at once.
  if (!workersIdle) TerminateProcess(GetCurrentProcess(), 0);
  tk::Quit(0);
}
