#include "audiolib/mpeg_scanner.h"

#include <algorithm>
#include <cstring>

#include "audiolib/byte_order.h"
#include "audiolib/byte_sources.h"

namespace audiolib {
namespace {

// How far past the leading tags the first frame may start (some files carry junk there).
constexpr int64_t kFirstFrameSearch = 1 << 20;
// How far a damaged stretch in the middle is searched for the next good frame.
constexpr int64_t kResyncSearch = 64 * 1024;
// A sync word with this many consistent frames behind it is a stream, not chance.
constexpr int kFramesToConfirm = 4;
constexpr int kMaxLeadingTags = 16;

}  // namespace

// Buffered random access for walking frame headers without a read per frame.
class MpegScan::Window {
 public:
  Window(ByteSource& source, int64_t end) : source_(source), end_(end), buffer_(kSize) {}

  // n bytes at `offset`, or nullptr when they are not all before the end.
  const uint8_t* at(int64_t offset, size_t n) {
    if (offset < 0 || n > kSize || offset + int64_t(n) > end_) return nullptr;
    if (offset < base_ || offset + int64_t(n) > base_ + int64_t(length_)) {
      base_ = offset;
      length_ =
          source_.readAt(offset, buffer_.data(), size_t(std::min<int64_t>(kSize, end_ - offset)));
      if (length_ < n) return nullptr;
    }
    return buffer_.data() + (offset - base_);
  }

 private:
  static constexpr size_t kSize = 64 * 1024;
  ByteSource& source_;
  int64_t end_;
  std::vector<uint8_t> buffer_;
  int64_t base_ = 0;
  size_t length_ = 0;
};

namespace {
using Window = MpegScan::Window;

// A whole frame of the stream at p: a valid header of the same stream and all of its bytes
// before `end`.
bool FrameAt(Window& w, int64_t p, int64_t end, const MpegFrameHeader* ref, MpegFrameHeader* h) {
  const uint8_t* b = w.at(p, 4);
  return b && ParseMpegFrameHeader(b, h) && p + h->frameBytes <= end &&
         (ref == nullptr || SameMpegStream(*h, *ref));
}

// Whether frames of one stream (`ref`'s, when given) follow each other from p: `want` of
// them, or fewer that end exactly at `end`, but at least `least`.
bool ConfirmChain(Window& w, int64_t p, int64_t end, const MpegFrameHeader* ref, int want,
                  int least) {
  MpegFrameHeader first, h;
  if (!FrameAt(w, p, end, ref, &first)) return false;
  int count = 1;
  for (p += first.frameBytes; count < want; ++count, p += h.frameBytes) {
    if (p == end) return count >= least;
    if (!FrameAt(w, p, end, &first, &h)) return false;
  }
  return true;
}

// The first offset in [from, to) where a confirmed chain starts, or -1.
int64_t FindChain(Window& w, int64_t from, int64_t to, int64_t end, const MpegFrameHeader* ref,
                  int want, int least) {
  for (int64_t q = from; q < to; ++q) {
    const uint8_t* b = w.at(q, 2);
    if (!b) return -1;
    if (b[0] == 0xFF && (b[1] & 0xE0) == 0xE0 && ConfirmChain(w, q, end, ref, want, least))
      return q;
  }
  return -1;
}

// Signatures of containers that may hold MPEG-like bytes but are not a bare MPEG stream
// (an MO3 module keeps its samples as MP3 streams).
bool IsOtherContainer(const uint8_t* b) {
  static const char* const kMagic[] = {"RIFF", "FORM", "OggS", "fLaC", "MAC ", "wvpk",
                                       "TTA1", "MPCK", "MP+",  ".snd", "MO3",  "\x30\x26\xB2\x75"};
  for (const char* m : kMagic)
    if (std::memcmp(b, m, std::strlen(m)) == 0) return true;
  return std::memcmp(b + 4, "ftyp", 4) == 0;
}

bool IsLameEncoder(const uint8_t* b) {
  for (const char* id : {"LAME", "Lavf", "Lavc", "L3.9"})
    if (std::memcmp(b, id, 4) == 0) return true;
  return false;
}

// Reads a Xing/Info header (layer III) or a VBRI header from the frame at `b`, if it has one.
void ReadInfoFrame(const uint8_t* b, const MpegFrameHeader& h, MpegStreamInfo* info) {
  const int size = h.frameBytes;
  if (h.layer == 3) {
    const int at = 4 + (h.crc ? 2 : 0) + h.sideInfoBytes;
    if (at + 8 <= size &&
        (std::memcmp(b + at, "Xing", 4) == 0 || std::memcmp(b + at, "Info", 4) == 0)) {
      info->infoTag = b[at] == 'X' ? MpegInfoTag::kXing : MpegInfoTag::kInfo;
      const uint32_t flags = LoadBE32(b + at + 4);
      int q = at + 8;
      if ((flags & 1) && q + 4 <= size) info->declaredFrames = LoadBE32(b + q);
      q += (flags & 1) ? 4 : 0;
      if ((flags & 2) && q + 4 <= size) info->declaredBytes = LoadBE32(b + q);
      q += (flags & 2) ? 4 : 0;
      q += (flags & 4) ? 100 : 0;  // seek table: the frame index is exact, so unused
      q += (flags & 8) ? 4 : 0;
      // The LAME extension: 12 bits of encoder delay and 12 of padding at byte 21.
      if (q + 24 <= size && IsLameEncoder(b + q)) {
        info->hasLameTag = true;
        info->encoderDelay = (b[q + 21] << 4) | (b[q + 22] >> 4);
        info->encoderPadding = ((b[q + 22] & 0x0F) << 8) | b[q + 23];
      }
      return;
    }
  }
  // Fraunhofer's VBRI header sits 32 bytes after the header in every version and layer.
  if (36 + 18 <= size && std::memcmp(b + 36, "VBRI", 4) == 0) {
    info->infoTag = MpegInfoTag::kVbri;
    info->declaredBytes = LoadBE32(b + 36 + 10);
    info->declaredFrames = LoadBE32(b + 36 + 14);
  }
}

}  // namespace

MpegScan::MpegScan() = default;
MpegScan::~MpegScan() = default;

std::unique_ptr<MpegScan> MpegScan::Scan(ByteSource& source) {
  auto scan = Begin(source, INT64_MAX);
  if (scan) scan->window_.reset();  // complete: nothing more to read
  return scan;
}

std::unique_ptr<MpegScan> MpegScan::Begin(ByteSource& source, int64_t bytes) {
  auto scan = std::unique_ptr<MpegScan>(new MpegScan);
  MpegStreamInfo& info = scan->info_;
  int64_t start = 0;
  for (int i = 0; i < kMaxLeadingTags; ++i) {
    const int64_t tag = Id3v2TagBytes(source, start);
    if (tag == 0) break;
    start += tag;
  }
  if (start >= source.size()) return nullptr;
  uint8_t magic[12] = {};
  source.readAt(start, magic, sizeof magic);
  if (IsOtherContainer(magic)) return nullptr;
  info.audioStart = start;
  info.tags = FindTrailingTags(source, start);
  const int64_t end = info.tags.audioEnd;

  scan->window_ = std::make_unique<Window>(source, end);
  Window& w = *scan->window_;
  int64_t p = FindChain(w, start, std::min(end, start + kFirstFrameSearch), end, nullptr,
                        kFramesToConfirm, 2);
  if (p < 0) return nullptr;
  MpegFrameHeader& ref = scan->ref_;
  FrameAt(w, p, end, nullptr, &ref);
  if (const uint8_t* b = w.at(p, size_t(ref.frameBytes))) ReadInfoFrame(b, ref, &info);
  if (info.infoTag != MpegInfoTag::kNone) {
    info.infoFrameOffset = p;
    p += ref.frameBytes;
  }
  scan->firstFrameOffset_ = p;
  scan->next_ = p;
  info.sampleRate = ref.sampleRate;
  info.samplesPerFrame = ref.samplesPerFrame;
  if (bytes < INT64_MAX) {
    scan->frames_.reserve(size_t(std::min<int64_t>(bytes / ref.frameBytes + 16, 1 << 20)));
  } else {
    scan->frames_.reserve(size_t(std::min<int64_t>((end - p) / ref.frameBytes + 16, 1 << 20)));
  }
  scan->extend(std::max<int64_t>(bytes - (p - start), 1));
  // At least one frame, past damage right after the first if need be.
  while (scan->frames_.empty() && !scan->complete()) scan->extend(kResyncSearch);
  if (scan->frames_.empty()) return nullptr;
  if (const uint8_t* b = w.at(scan->frames_.front().offset, 4)) {
    ParseMpegFrameHeader(b, &info.first);
  }
  return scan;
}

void MpegScan::extend(int64_t bytes) {
  if (complete()) return;
  Window& w = *window_;
  const int64_t end = info_.tags.audioEnd;
  const int64_t stop = bytes >= end - next_ ? end : next_ + bytes;
  int64_t p = next_;
  MpegFrameHeader h, next;
  while (p + 4 <= end) {
    if (p >= stop) {
      next_ = p;
      return;
    }
    if (FrameAt(w, p, end, &ref_, &h)) {
      // Bytes that merely look like a header (in junk, or a damaged frame) seldom have a
      // frame behind them; a real frame followed by damage has no other stream inside it.
      const int64_t after = p + h.frameBytes;
      if (after == end || FrameAt(w, after, end, &ref_, &next) ||
          FindChain(w, p + 1, after, end, &ref_, 2, 1) < 0) {
        frames_.push_back({p, uint32_t(h.frameBytes), uint8_t(h.channels)});
        ++frameCount_;
        info_.channels = std::max(info_.channels, h.channels);
        p = after;
        continue;
      }
    }
    // A damaged stretch: go on where two good frames of the stream follow each other.
    p = FindChain(w, p + 1, std::min(end, p + kResyncSearch), end, &ref_, 2, 1);
    if (p < 0) break;
  }
  next_ = -1;
}

std::vector<MpegFrame> MpegScan::takeFrames() {
  std::vector<MpegFrame> taken;
  taken.swap(frames_);
  return taken;
}

namespace {

struct Trim {
  int64_t start = 0, end = 0;
};

Trim GaplessTrim(const MpegStreamInfo& info, size_t frames, int64_t total) {
  if (!info.hasLameTag) return {};
  // The padding is only at the end of the stream the tag describes: a cut file ends early,
  // and one with more frames than announced has the padding somewhere in the middle.
  const bool intact = info.declaredFrames < 0 || info.declaredFrames == int64_t(frames);
  Trim t{info.encoderDelay, intact ? info.encoderPadding : 0};
  if (t.start + t.end >= total) return {};
  return t;
}

}  // namespace

int64_t MpegScan::lengthFrames() const {
  const Trim t = GaplessTrim(info_, size_t(frameCount_), decodedSamples());
  return decodedSamples() - t.start - t.end;
}

int64_t MpegScan::estimatedLengthFrames() const {
  if (complete()) return lengthFrames();
  int64_t frames = info_.declaredFrames;
  if (frames < frameCount_) {
    // Spread what is indexed over the bytes still to come.
    const int64_t scanned = next_ - firstFrameOffset_;
    const int64_t total = info_.tags.audioEnd - firstFrameOffset_;
    frames =
        scanned > 0 ? int64_t(double(frameCount_) * double(total) / double(scanned)) : frameCount_;
  }
  const int64_t samples = std::min(frames, kMaxLengthFrames / 4096) * info_.samplesPerFrame;
  const Trim t = GaplessTrim(info_, size_t(frames), samples);
  return samples - t.start - t.end;
}

int64_t MpegScan::leadingTrim() const {
  if (!complete()) return info_.hasLameTag ? info_.encoderDelay : 0;
  return GaplessTrim(info_, size_t(frameCount_), decodedSamples()).start;
}

int64_t MpegScan::trailingTrimBound() const {
  if (complete()) return GaplessTrim(info_, size_t(frameCount_), decodedSamples()).end;
  return info_.hasLameTag ? info_.encoderPadding : 0;
}

}  // namespace audiolib
