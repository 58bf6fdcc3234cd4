// Plays one file to its end through bass.dll on whatever output device Wine offers, and
// says how it went: the device test records what reaches the device meanwhile.
//   device_play_probe <file>   exit 0 when the stream played to its end
#include <windows.h>

#include <cstdio>

#include "audio/bass_binding.h"
#include "tests/support/audio_paths.h"

namespace bass = audio::bass;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  audiotest::FindBassInAppDir();
  if (!bass::Init(-1, 44100, 0, nullptr, nullptr)) return 3;
  DWORD stream = bass::StreamCreateFile(FALSE, argv[1], 0, 0, 0);
  if (stream == 0 || !bass::ChannelPlay(stream, TRUE)) return 4;
  const uint64_t length = bass::ChannelGetLength(stream, kBassPosByte);
  // A real device runs on its own clock; allow it twice the track's length.
  const double seconds = bass::ChannelBytes2Seconds(stream, length);
  for (int waited = 0; waited < seconds * 2000 && bass::ChannelIsActive(stream) != 0;
       waited += 50) {
    Sleep(50);
  }
  const uint64_t position = bass::ChannelGetPosition(stream, kBassPosByte);
  std::printf("length %.3f s, heard %.3f s, active %lu\n", seconds,
              bass::ChannelBytes2Seconds(stream, position),
              static_cast<unsigned long>(bass::ChannelIsActive(stream)));
  bass::Free();
  return position == length ? 0 : 1;
}
