// Scans an MPEG audio file (layers I-III): skips the tags around it, finds the first frame
// by checking that real frames follow it, reads the Xing/Info, LAME and VBRI headers, and
// indexes every frame, so that the length is exact and a seek can start decoding at the
// right frame. The frames themselves are decoded elsewhere.
//
// The index of a long file takes a pass over all of it (seconds from a slow disk or share),
// so it can be made a piece at a time: Begin() finds the stream and indexes its first bytes,
// extend() goes on from there.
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
  class Window;  // the buffered reader of the walk (mpeg_scanner.cpp)
  // nullptr when the source holds no MPEG audio stream we can index. The whole stream.
  static std::unique_ptr<MpegScan> Scan(ByteSource& source);
  // The same, indexing only the frames that start in the stream's first `bytes` bytes (at
  // least one). The source must outlive the scan while extend() is called.
  static std::unique_ptr<MpegScan> Begin(ByteSource& source, int64_t bytes);
  // Indexes the frames that start in about the next `bytes` bytes, appending them to
  // frames(); does nothing once complete().
  void extend(int64_t bytes);
  // Every frame of the stream is indexed (or handed out by takeFrames).
  bool complete() const { return next_ < 0; }
  // Hands out the frames indexed so far and clears frames(); they still count for the
  // lengths below. Lets a caller keep the index elsewhere while this goes on scanning.
  std::vector<MpegFrame> takeFrames();
  // Frames indexed so far, taken ones included.
  int64_t frameCount() const { return frameCount_; }
  // Where the index has reached in the source, and where the audio ends.
  int64_t scannedTo() const { return complete() ? info_.tags.audioEnd : next_; }

  const MpegStreamInfo& info() const { return info_; }
  // The audio frames in file order (the info frame left out).
  const std::vector<MpegFrame>& frames() const { return frames_; }
  // Samples per channel of all audio frames indexed, before the gapless trim.
  int64_t decodedSamples() const { return frameCount_ * info_.samplesPerFrame; }
  // The playable length once complete(): decodedSamples() less the encoder delay and
  // padding.
  int64_t lengthFrames() const;
  // Before complete(): the length the info frame announces when it can be so (not fewer
  // frames than already indexed), else the frames indexed so far spread over the bytes
  // still to scan. Once complete, lengthFrames().
  int64_t estimatedLengthFrames() const;
  // Decoded samples before the first playable one: the encoder delay when it is trimmed.
  // Known from the start.
  int64_t leadingTrim() const;
  // The most samples the end may still trim (the LAME tag's padding), before complete().
  int64_t trailingTrimBound() const;
  // The 128-byte ID3v1 tag, or nullptr.
  const char* id3v1() const { return info_.tags.hasId3v1 ? info_.tags.id3v1.data() : nullptr; }

 private:
  MpegScan();
  MpegStreamInfo info_;
  std::vector<MpegFrame> frames_;
  int64_t frameCount_ = 0;
  // The walk: the next place to look for a frame (-1 once the stream has ended), the first
  // frame's header every later one must match, and the buffered reader.
  int64_t next_ = -1;
  int64_t firstFrameOffset_ = 0;
  MpegFrameHeader ref_;
  std::unique_ptr<Window> window_;

 public:
  ~MpegScan();
};

}  // namespace audiolib
