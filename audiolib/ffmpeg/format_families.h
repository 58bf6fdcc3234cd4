// The formats each FFmpeg-based add-on answers for: the containers (by demuxer name) and the
// codecs inside them. Two add-ons may share a container (AAC and Apple Lossless both live in
// MP4); the codec decides which of them takes a file.
#pragma once

namespace audiolib::ffmpeg {

struct FormatFamily {
  const char* key;              // the add-on's short name: "aac", "alac", ...
  const char* name;             // shown in the add-on table
  const char* const* demuxers;  // AVInputFormat names, nullptr-terminated
  const int* codecs;            // AVCodecID values, AV_CODEC_ID_NONE-terminated
};

// Whether the container read by `demuxer` records the stream's true length in samples. Raw
// streams (ADTS, AC-3) and ASF do not: their packets are counted instead.
bool ContainerLengthIsExact(const char* demuxer);

// The family of `key`, or nullptr.
const FormatFamily* FindFamily(const char* key);
// Every family, nullptr-terminated.
const FormatFamily* const* AllFamilies();

}  // namespace audiolib::ffmpeg
