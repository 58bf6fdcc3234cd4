// The 4-byte header that starts every MPEG audio frame (MPEG-1, -2 and 2.5, layers I-III).
#pragma once
#include <cstdint>

namespace audiolib {

enum class MpegVersion { kMpeg1, kMpeg2, kMpeg25 };

struct MpegFrameHeader {
  MpegVersion version = MpegVersion::kMpeg1;
  int layer = 0;     // 1..3
  bool crc = false;  // a 16-bit CRC follows the header
  int bitrateKbps = 0;
  int sampleRate = 0;
  bool padding = false;
  int channelMode = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
  int channels = 0;
  int frameBytes = 0;  // the whole frame, header included
  int samplesPerFrame = 0;
  // Bytes of layer III side information after the header (and CRC); 0 for layers I and II.
  int sideInfoBytes = 0;
};

// Parses the header at p[0..3]. False for anything a decoder could not play: no sync,
// reserved version, layer, bitrate or rate, and free-format frames (no size in the header).
bool ParseMpegFrameHeader(const uint8_t* p, MpegFrameHeader* header);

// True when two frames can belong to one stream: same version, layer and rate. The channel
// mode may change from frame to frame (mono parts in a stereo stream, streams joined end to
// end), so it is no sign of another stream.
bool SameMpegStream(const MpegFrameHeader& a, const MpegFrameHeader& b);

}  // namespace audiolib
