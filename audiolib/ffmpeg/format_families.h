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

// The family of `key`, or nullptr.
const FormatFamily* FindFamily(const char* key);
// Every family, nullptr-terminated.
const FormatFamily* const* AllFamilies();

}  // namespace audiolib::ffmpeg
