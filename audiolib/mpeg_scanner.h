// Scans an MPEG audio file (layers I-III) once, at opening: skips the tags around it, finds
// the first frame by checking that real frames follow it, reads the Xing/Info, LAME and
// VBRI headers, and indexes every frame, so that the length is exact and a seek can start
// decoding at the right frame. The frames themselves are decoded elsewhere.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "audiolib/audio_tags.h"
#include "audiolib/decoder.h"
#include "audiolib/mpeg_header.h"

namespace audiolib {

struct MpegFrame {
  int64_t offset;    // of the header in the source
  uint32_t size;     // bytes, header included
  uint8_t channels;  // of this frame: the mode may change between frames
};

enum class MpegInfoTag { kNone, kXing, kInfo, kVbri };

struct MpegStreamInfo {
  MpegFrameHeader first;  // header of the first audio frame
  int sampleRate = 0;
  int channels = 0;  // the most any frame has: a stream with stereo frames plays as stereo
  int samplesPerFrame = 0;
  int64_t audioStart = 0;  // first byte after the leading ID3v2 tags
  // The Xing/Info/VBRI frame: a frame of silence carrying the header, not audio. Not
  // in the frame index and never to be decoded. Offset -1 when there is none.
  MpegInfoTag infoTag = MpegInfoTag::kNone;
  int64_t infoFrameOffset = -1;
  int64_t declaredFrames = -1;  // the audio frames the info frame announces, -1 unknown
  int64_t declaredBytes = -1;
  // From the LAME tag: samples the encoder added before the audio and after it.
  bool hasLameTag = false;
  int encoderDelay = 0;
  int encoderPadding = 0;
  TrailingTags tags;
};

class MpegScan {
 public:
  // nullptr when the source holds no MPEG audio stream we can index.
  static std::unique_ptr<MpegScan> Scan(ByteSource& source);

  const MpegStreamInfo& info() const { return info_; }
  // The audio frames in file order (the info frame left out).
  const std::vector<MpegFrame>& frames() const { return frames_; }
  // Samples per channel of all audio frames, before the gapless trim.
  int64_t decodedSamples() const { return int64_t(frames_.size()) * info_.samplesPerFrame; }
  // The playable length: decodedSamples() less the encoder delay and padding.
  int64_t lengthFrames() const;
  // Decoded samples before the first playable one: the encoder delay when it is trimmed.
  int64_t leadingTrim() const;
  // The 128-byte ID3v1 tag, or nullptr.
  const char* id3v1() const { return info_.tags.hasId3v1 ? info_.tags.id3v1.data() : nullptr; }

 private:
  MpegStreamInfo info_;
  std::vector<MpegFrame> frames_;
};

}  // namespace audiolib
