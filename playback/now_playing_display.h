// The main window drawn from NowPlaying. An event changes NowPlaying (and the library) first,
// then calls the one of these that shows what it changed; nothing else writes these controls.
#pragma once

// The stream state (NowPlaying.streamState) through playback::DisplayFor: caption, state
// label, play or pause, the two timers.
void ShowStreamState();
// The place (NowPlaying.seekPixels, NowPlaying.elapsedSeconds): the seek bar's fill and its
// hidden holder, the elapsed-time label.
void ShowPosition();
// The volume (NowPlaying.volume, NowPlaying.muted): the volume bar's fill and its hidden
// holder, mute or unmute offered.
void ShowVolume();
