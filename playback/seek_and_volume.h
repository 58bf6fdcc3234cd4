// Presses on the seek bar and the volume bar, and the mute pair.
#pragma once

// Left button pressed on the seek bar's fill `底图` / track `位置钮底图`, x inside it.
void SeekOnFill(int x);
void SeekOnTrack(int x);
// Left button pressed on the volume track `音量钮底图` or its fill `底图1`.
void SetVolumeFromBar(int x);
// `按钮11` / `按钮12`.
void MuteVolume();
void UnmuteVolume();
// Shows the unmuted pair and the volume bar for `Volume`, and stores it.
void ApplyVolume();
