/*
 * Routes the player's keyboard input to playback and playlist actions. Window key-downs, typed
 * control characters, application commands and system-wide hot keys are each mapped through
 * ForVirtualKey or ForAppCommand to one MediaKey, and Press turns that into a single playback
 * call. ConnectKeys installs these handlers on the main window. RegisterMediaHotKeys separately
 * registers the four media keys as hot keys when the setting allows it.
 */
#include "app/keyboard.h"

#include <windows.h>

#include "forms/main_window_form.h"
#include "forms/playlist_window_form.h"
#include "playback/play_control.h"
#include "playback/seek_and_volume.h"
#include "playlist/adding_tracks.h"
#include "playlist/playlist_placement.h"
#include "state/settings.h"

namespace {

// Each Left or Right arrow press moves the playing position back or forward by this many seconds.
constexpr double kSeekStepSeconds = 5.0;
// A tenth of the volume bar.
constexpr int kVolumeStepPixels = 5;

// None marks a key or command the player does not handle: Press ignores it, and the handlers
// report it as unused.
enum class MediaKey { PlayPause, Next, Previous, Stop, None };

void Press(MediaKey key) {
  switch (key) {
    case MediaKey::PlayPause:
      TogglePlayPause();
      break;
    case MediaKey::Next:
      NextTrack();
      break;
    case MediaKey::Previous:
      PreviousTrack();
      break;
    case MediaKey::Stop:
      StopPlayback();
      break;
    case MediaKey::None:
      break;
  }
}

MediaKey ForVirtualKey(int key) {
  switch (key) {
    case VK_MEDIA_PLAY_PAUSE:
      return MediaKey::PlayPause;
    case VK_MEDIA_NEXT_TRACK:
      return MediaKey::Next;
    case VK_MEDIA_PREV_TRACK:
      return MediaKey::Previous;
    case VK_MEDIA_STOP:
      return MediaKey::Stop;
    default:
      return MediaKey::None;
  }
}

// Maps a WM_APPCOMMAND code. Any code other than the four media commands yields None, so the
// handler returns false for it.
MediaKey ForAppCommand(int command) {
  switch (command) {
    case APPCOMMAND_MEDIA_PLAY_PAUSE:
      return MediaKey::PlayPause;
    case APPCOMMAND_MEDIA_NEXTTRACK:
      return MediaKey::Next;
    case APPCOMMAND_MEDIA_PREVIOUSTRACK:
      return MediaKey::Previous;
    case APPCOMMAND_MEDIA_STOP:
      return MediaKey::Stop;
    default:
      return MediaKey::None;
  }
}

// Ctrl+O and Ctrl+L, as the characters they type.
constexpr int kCtrlO = 'O' - '@', kCtrlL = 'L' - '@';

// Works on typed characters rather than key-downs, because Ctrl plus a letter arrives as a control
// character: 'O' minus '@' is 15 and 'L' minus '@' is 12. Any other character returns false and is
// left unhandled.
bool MainWindowCharacter(int character) {
  switch (character) {
    case kCtrlO:
      AddSongsFromDialog();
      return true;
    // The playlist window's own visibility decides which way the toggle goes, not a stored flag.
    case kCtrlL:
      if (PlaylistWindow.visible())
        HidePlaylist();
      else
        ShowPlaylist();
      return true;
    default:
      return false;
  }
}

// Returns true when the key was used. Up and Down change the volume by kVolumeStepPixels of the
// bar's width, not by a volume amount.
bool MainWindowKey(int key) {
  switch (key) {
    case VK_SPACE:
      TogglePlayPause();
      return true;
    case VK_LEFT:
      SeekBySeconds(-kSeekStepSeconds);
      return true;
    case VK_RIGHT:
      SeekBySeconds(kSeekStepSeconds);
      return true;
    case VK_UP:
      StepVolume(kVolumeStepPixels);
      return true;
    case VK_DOWN:
      StepVolume(-kVolumeStepPixels);
      return true;
    default: {
      // A media key that reaches the window as a key (no hot key, no command made of it).
      const MediaKey media = ForVirtualKey(key);
      Press(media);
      return media != MediaKey::None;
    }
  }
}

}  // namespace

void ConnectKeys() {
  MainWindowForm& w = MainWindow;
  w.onKeyDown = MainWindowKey;
  w.onCharacter = MainWindowCharacter;
  // Returns whether the command was used. The hot-key handler below ignores the hot key's id and
  // acts on the virtual key alone.
  w.onAppCommand = [](int command) {
    const MediaKey media = ForAppCommand(command);
    Press(media);
    return media != MediaKey::None;
  };
  w.onHotKey = [](int, int key) { Press(ForVirtualKey(key)); };
}

void RegisterMediaHotKeys() {
  if (!state::GlobalMediaKeys()) return;
  const int keys[] = {VK_MEDIA_PLAY_PAUSE, VK_MEDIA_NEXT_TRACK, VK_MEDIA_PREV_TRACK, VK_MEDIA_STOP};
  // Hot-key ids start at 1 and follow the array's order, so play/pause is id 1 and stop is id 4.
  int id = 1;
  for (int key : keys) MainWindow.registerHotKey(id++, 0, static_cast<UINT>(key));
}
