// What the format add-on benchmarks share: the add-on's core opened on a file as the add-on
// opens it, the shell commands that make the files, and the minute of music-like sound the
// lossy ones are encoded from.
#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "audiolib/byte_sources.h"
#include "audiolib/ffmpeg/ffmpeg_stream.h"
#include "audiolib/wavpack/wavpack_stream.h"

namespace addonbench {

inline bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

// The add-on's core on `path`: WavPack's own library for "wv", FFmpeg for the others.
inline std::unique_ptr<audiolib::Decoder> OpenAddonCore(const std::string& path,
                                                        const char* family) {
  auto source = audiolib::OpenFileSource(path.c_str());
  if (std::string(family) == "wv") return audiolib::wavpack::OpenWavpackDecoder(source);
  return audiolib::ffmpeg::OpenFfmpegDecoder(source, *audiolib::ffmpeg::FindFamily(family));
}

// A minute of pink noise under a sweep in `folder`, as in.wav (44.1 kHz) and in48.wav
// (48 kHz, for the formats of that rate). False when sox could not make it.
inline bool MakeSourceMinute(const std::string& folder) {
  return Run("cd " + folder + " && sox -q -n -r 44100 -c 2 -b 16 in.wav synth 60 pinknoise " +
             "sine 200-2000 gain -8 && sox -q in.wav -r 48000 in48.wav");
}

// One file measured: its line's label, the add-on family that opens it, its name in the
// folder, and ffmpeg's arguments making it from in.wav or in48.wav (null: made otherwise).
struct Case {
  const char* label;
  const char* family;
  const char* file;
  const char* make;
};

}  // namespace addonbench
