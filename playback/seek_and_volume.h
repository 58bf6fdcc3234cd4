// Presses on the seek bar and the volume bar, and the mute pair.
#pragma once

// Left button pressed on the seek bar's fill `seekFill` / track `位置钮底图`, x inside it.
void SeekOnFill(int x);
void SeekOnTrack(int x);
// Left button pressed on the volume track `音量钮底图` or its fill `volumeFill`.
void SetVolumeFromBar(int x);
// The seek keys: `seconds` forward (or back, when negative) in the stream that plays or is
// paused, held inside it; the bar follows at once.
void SeekBySeconds(double seconds);
// The volume keys: the volume bar moved by `pixels` (of 50), as a press there would.
void StepVolume(int pixels);
// `muteButton` / `unmuteButton`.
void MuteVolume();
void UnmuteVolume();
// Shows the unmuted pair and the volume bar for NowPlaying.volume, and stores it.
void ApplyVolume();
