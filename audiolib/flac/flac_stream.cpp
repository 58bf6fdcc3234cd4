#include "audiolib/flac/flac_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "audiolib/flac/ogg_flac.h"

namespace audiolib::flac {
namespace {

constexpr size_t kReadChunk = 256 * 1024;
// Bytes first asked for a frame when STREAMINFO does not say how large frames get.
constexpr size_t kFrameGuess = 32 * 1024;
// The largest frame accepted: 8 channels of 65536 33-bit verbatim samples need ~2.2 MB.
constexpr size_t kMaxFrameBytes = 8 * 1024 * 1024;
// A stream without the "fLaC" marker must show a frame this soon, or it is not FLAC.
constexpr int64_t kRawStreamSearch = 64 * 1024;
// How far past damaged metadata the first frame is looked for.
constexpr int64_t kFirstFrameSearch = 16 * 1024 * 1024;
// Lost samples are replaced by silence only up to this many; a wilder jump in the frame
// numbering is taken as the new count instead.
constexpr int64_t kMaxSilence = 1 << 20;
// Below this many bytes a seek decodes forward instead of bisecting further.
constexpr int64_t kLinearSeekSpan = 64 * 1024;

}  // namespace

FlacStream::FlacStream(std::shared_ptr<ByteSource> source) : source_(std::move(source)) {}

std::unique_ptr<FlacStream> FlacStream::Open(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  try {
    // FLAC in Ogg: unwrapped first, or the search for a first frame below would find one
    // inside a page and lose every frame a page boundary splits.
    if (StartsAsOgg(*source)) {
      source = UnwrapOggFlac(*source);
      if (!source) return nullptr;
    }
    std::unique_ptr<FlacStream> s(new FlacStream(std::move(source)));
    if (!s->init()) return nullptr;
    return s;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

const uint8_t* FlacStream::fetch(int64_t offset, size_t want, size_t* available) {
  *available = 0;
  if (offset < 0 || offset >= fileSize_) return nullptr;
  want = size_t(std::min<int64_t>(int64_t(want), fileSize_ - offset));
  const int64_t windowEnd = windowStart_ + int64_t(windowLength_);
  if (offset >= windowStart_ && offset + int64_t(want) <= windowEnd) {
    *available = size_t(windowEnd - offset);
    return window_.data() + (offset - windowStart_);
  }
  size_t load = size_t(std::min<int64_t>(int64_t(std::max(want, kReadChunk)), fileSize_ - offset));
  size_t keep = 0;
  if (offset >= windowStart_ && offset < windowEnd) {
    keep = size_t(windowEnd - offset);
    std::memmove(window_.data(), window_.data() + (offset - windowStart_), keep);
  }
  if (window_.size() < load) window_.resize(load);
  size_t got = source_->readAt(offset + int64_t(keep), window_.data() + keep, load - keep);
  // Nothing at all inside the size: the source has failed, and the stream is dead.
  if (got == 0 && load > keep) failed_ = true;
  windowStart_ = offset;
  windowLength_ = keep + std::min(got, load - keep);
  // A source that delivers less than it claimed ends where its bytes end.
  if (windowLength_ < load) fileSize_ = offset + int64_t(windowLength_);
  *available = windowLength_;
  return windowLength_ ? window_.data() : nullptr;
}

bool FlacStream::consistentWithStream(const FrameHeader& h) const {
  if (h.channels != channels_ || h.variableBlockSize != variableBlocks_) return false;
  uint32_t rate = h.sampleRate ? h.sampleRate : defaultRate_;
  return rate == rate_;
}

int64_t FlacStream::sampleNumber(const FrameHeader& h) const {
  if (h.variableBlockSize) return int64_t(h.number);
  if (fixedBlockSize_ == 0) return -1;
  return int64_t(h.number) * fixedBlockSize_;
}

FlacStream::Outcome FlacStream::decodeAt(int64_t offset, bool checkFormat, Located* out) {
  // Most frames fit the size STREAMINFO gives as the largest; a bigger one is retried with
  // more bytes. Asking for little keeps the window from being refilled for every frame.
  size_t want = meta_.info.maxFrameSize ? std::min<size_t>(meta_.info.maxFrameSize, kMaxFrameBytes)
                                        : kFrameGuess;
  for (;;) {
    size_t available = 0;
    const uint8_t* p = fetch(offset, want, &available);
    if (!p) return Outcome::kEnd;
    const bool atEnd = offset + int64_t(available) >= fileSize_;
    HeaderStatus hs = ParseFrameHeader(p, available, &out->header);
    if (hs == HeaderStatus::kTruncated) return atEnd ? Outcome::kEnd : Outcome::kDamaged;
    if (hs == HeaderStatus::kInvalid) return Outcome::kDamaged;
    if (checkFormat && !consistentWithStream(out->header)) return Outcome::kFormatChange;
    out->bits = out->header.bitsPerSample ? out->header.bitsPerSample : defaultBits_;
    out->offset = offset;
    FrameStatus fs = decoder_.decode(p, available, out->header, out->bits, &out->bytes);
    switch (fs) {
      case FrameStatus::kOk:
        return Outcome::kFrame;
      case FrameStatus::kCrcMismatch:
        return Outcome::kBadCrc;
      case FrameStatus::kInvalid:
        return Outcome::kDamaged;
      case FrameStatus::kTruncated:
        if (atEnd) return Outcome::kEnd;
        if (want >= kMaxFrameBytes) return Outcome::kDamaged;
        want = std::min(std::max(want, available) * 2, kMaxFrameBytes);
        break;
    }
  }
}

bool FlacStream::findFrame(int64_t from, int64_t limit, bool checkFormat, Located* out) {
  limit = std::min(limit, fileSize_ - 1);
  int64_t pos = std::max<int64_t>(from, 0);
  while (pos < limit) {
    size_t available = 0;
    const uint8_t* p = fetch(pos, 64 * 1024, &available);
    if (!p || available < 2) return false;
    size_t span = size_t(std::min<int64_t>(int64_t(available) - 1, limit - pos));
    // Candidates are checked on a copy of their position: decodeAt moves the window.
    const void* hit = std::memchr(p, 0xFF, span);
    if (!hit) {
      pos += int64_t(span);
      continue;
    }
    size_t at = size_t(static_cast<const uint8_t*>(hit) - p);
    int64_t candidate = pos + int64_t(at);
    if (IsFrameSync(p + at)) {
      Outcome o = decodeAt(candidate, checkFormat, out);
      if (o == Outcome::kFrame) return true;
    }
    pos = candidate + 1;
  }
  return false;
}

int64_t FlacStream::probeLastFrameEnd() {
  // Look backwards from the end for the last frame that decodes intact.
  const int64_t audioBytes = fileSize_ - firstFrameOffset_;
  std::vector<uint8_t> tail;
  for (int64_t span = 64 * 1024;; span *= 4) {
    span = std::min<int64_t>(span, audioBytes);
    const int64_t start = fileSize_ - span;
    tail.resize(size_t(span));
    if (source_->readAt(start, tail.data(), tail.size()) != tail.size()) return -1;
    for (int64_t i = span - 2; i >= 0; --i) {
      if (!IsFrameSync(&tail[size_t(i)])) continue;
      Located f;
      if (decodeAt(start + i, true, &f) == Outcome::kFrame && sampleNumber(f.header) >= 0) {
        return sampleNumber(f.header) + f.header.blockSize;
      }
    }
    if (span >= audioBytes || span >= int64_t(kMaxFrameBytes)) return -1;
  }
}

bool FlacStream::init() {
  fileSize_ = source_->size();
  if (fileSize_ <= 0) return false;
  meta_ = ReadMetadata(*source_);
  if (meta_.hasStreamInfo) {
    defaultRate_ = meta_.info.sampleRate;
    defaultBits_ = meta_.info.bitsPerSample;
  }

  // The first frame: where the metadata ends, else the first intact one after it.
  Located first;
  const int64_t start = meta_.audioStart;
  bool found = decodeAt(start, false, &first) == Outcome::kFrame;
  if (!found) {
    int64_t reach = meta_.hasMarker ? kFirstFrameSearch : kRawStreamSearch;
    found = findFrame(start + 1, start + reach, false, &first);
  }
  if (!found) return false;

  const FrameHeader& h = first.header;
  rate_ = h.sampleRate ? h.sampleRate : defaultRate_;
  channels_ = h.channels;
  bitsPerSample_ = first.bits;
  if (rate_ == 0 || bitsPerSample_ < 4 || bitsPerSample_ > 32) return false;
  if (defaultRate_ == 0) defaultRate_ = rate_;
  if (defaultBits_ < 4 || defaultBits_ > 32) defaultBits_ = bitsPerSample_;
  variableBlocks_ = h.variableBlockSize;
  // Fixed-size frames count frames; the first frame has the full size. Old variable-size
  // streams also count frames but say so only by differing STREAMINFO block sizes: their
  // frame numbers cannot be turned into sample numbers.
  bool oldVariable = meta_.hasStreamInfo && meta_.info.minBlockSize != meta_.info.maxBlockSize;
  fixedBlockSize_ = (!variableBlocks_ && !oldVariable) ? h.blockSize : 0;
  firstFrameOffset_ = first.offset;
  baseSample_ = std::max<int64_t>(sampleNumber(h), 0);

  if (meta_.hasStreamInfo && meta_.info.totalSamples > 0) {
    length_ = int64_t(meta_.info.totalSamples);
  }
  if (variableBlocks_ || fixedBlockSize_) {
    // The last frame tells the real length: a STREAMINFO total may be missing or wrong.
    int64_t end = probeLastFrameEnd();
    if (end > baseSample_) length_ = end - baseSample_;
  }
  restart(firstFrameOffset_, baseSample_);
  frameStart_ = 0;
  return true;
}

void FlacStream::restart(int64_t offset, int64_t sample) {
  nextOffset_ = offset;
  nextSample_ = (variableBlocks_ || fixedBlockSize_) ? sample : -1;
  ended_ = false;
  silent_ = false;
  frameLength_ = 0;
  framePos_ = 0;
}

bool FlacStream::loadNextFrame() {
  frameStart_ += int64_t(frameLength_);
  frameLength_ = 0;
  framePos_ = 0;
  while (!ended_) {
    Located f;
    Outcome o = decodeAt(nextOffset_, true, &f);
    if (o == Outcome::kFrame || o == Outcome::kBadCrc) {
      int64_t number = sampleNumber(f.header);
      if (nextSample_ >= 0 && number > nextSample_ && number - nextSample_ <= kMaxSilence) {
        // Frames were lost before this one: their span comes out as silence first.
        silent_ = true;
        frameLength_ = size_t(number - nextSample_);
        nextSample_ = number;
        return true;
      }
      // A frame whose CRC fails is muted: its length is known, its samples are not.
      silent_ = o == Outcome::kBadCrc;
      frameBits_ = f.bits;
      frameLength_ = f.header.blockSize;
      nextOffset_ += int64_t(f.bytes);
      if (nextSample_ >= 0) nextSample_ = (number >= 0 ? number : nextSample_) + frameLength_;
      return true;
    }
    if (o == Outcome::kEnd || o == Outcome::kFormatChange) break;
    // Damage: go on at the next frame that decodes intact.
    Located next;
    if (!findFrame(nextOffset_ + 1, fileSize_, true, &next)) break;
    nextOffset_ = next.offset;
  }
  ended_ = true;
  return false;
}

template <typename T, typename Convert>
size_t FlacStream::readInterleaved(T* out, size_t frames, Convert convert) {
  size_t done = 0;
  try {
    while (done < frames && !failed_) {
      if (framePos_ >= frameLength_ && !loadNextFrame()) break;
      if (failed_) break;
      size_t n = std::min(frames - done, frameLength_ - framePos_);
      T* o = out + done * channels_;
      if (silent_) {
        std::fill(o, o + n * channels_, T(0));
      } else if (channels_ == 2) {  // the common layouts get loops the compiler vectorises
        const int32_t* left = decoder_.channel(0) + framePos_;
        const int32_t* right = decoder_.channel(1) + framePos_;
        for (size_t i = 0; i < n; ++i) {
          o[2 * i] = convert(left[i]);
          o[2 * i + 1] = convert(right[i]);
        }
      } else if (channels_ == 1) {
        const int32_t* mono = decoder_.channel(0) + framePos_;
        for (size_t i = 0; i < n; ++i) o[i] = convert(mono[i]);
      } else {
        for (unsigned c = 0; c < channels_; ++c) {
          const int32_t* src = decoder_.channel(c) + framePos_;
          for (size_t i = 0; i < n; ++i) o[i * channels_ + c] = convert(src[i]);
        }
      }
      framePos_ += n;
      done += n;
    }
  } catch (const std::bad_alloc&) {
    ended_ = true;
  }
  return done;
}

size_t FlacStream::readInt32(int32_t* out, size_t frames) {
  return readInterleaved(out, frames, [](int32_t v) { return v; });
}

size_t FlacStream::read(float* out, size_t frames) {
  // The scale changes only between frames; recomputing it per call is cheap.
  size_t done = 0;
  while (done < frames && !failed_) {
    if (framePos_ >= frameLength_) {
      try {
        if (!loadNextFrame()) break;
      } catch (const std::bad_alloc&) {
        ended_ = true;
        break;
      }
      if (failed_) break;
    }
    const float scale = 1.0f / float(uint64_t(1) << (frameBits_ - 1));
    size_t n = std::min(frames - done, frameLength_ - framePos_);
    // Clamped: a damaged frame that passes its CRC may still hold out-of-range values.
    auto toFloat = [scale](int32_t v) { return std::min(1.0f, std::max(-1.0f, float(v) * scale)); };
    done += readInterleaved(out + done * channels_, n, toFloat);
  }
  return done;
}

bool FlacStream::seek(int64_t frame) {
  if (failed_) return false;
  try {
    return seekImpl(frame) && !failed_;
  } catch (const std::bad_alloc&) {
    ended_ = true;
    return false;
  }
}

bool FlacStream::seekImpl(int64_t frame) {
  if (frame < 0) frame = 0;
  if (length_ >= 0 && frame > length_) frame = length_;

  // Start from the first frame, a checked seek point, or a frame found by bisection.
  int64_t loOffset = firstFrameOffset_;
  int64_t loSample = baseSample_;
  if (variableBlocks_ || fixedBlockSize_) {
    const int64_t target = baseSample_ + frame;
    const auto& points = meta_.seekPoints;
    auto it = std::upper_bound(points.begin(), points.end(), uint64_t(target),
                               [](uint64_t t, const SeekPoint& p) { return t < p.sample; });
    // A few points at most: a damaged table must not turn a seek into a long search.
    for (int tries = 0; tries < 4 && it != points.begin(); ++tries) {
      --it;
      Located f;
      int64_t at = firstFrameOffset_ + int64_t(std::min<uint64_t>(it->offset, uint64_t(fileSize_)));
      if (at > loOffset && decodeAt(at, true, &f) == Outcome::kFrame &&
          sampleNumber(f.header) == int64_t(it->sample)) {
        loOffset = at;
        loSample = int64_t(it->sample);
        break;
      }
    }
    int64_t hiOffset = fileSize_;
    for (int i = 0; i < 64 && hiOffset - loOffset > kLinearSeekSpan; ++i) {
      int64_t mid = loOffset + (hiOffset - loOffset) / 2;
      Located f;
      if (!findFrame(mid, hiOffset, true, &f)) {
        hiOffset = mid;
        continue;
      }
      int64_t s = sampleNumber(f.header);
      if (s >= loSample && s <= target) {
        loOffset = f.offset;
        loSample = s;
        if (target < s + int64_t(f.header.blockSize)) break;
      } else {
        hiOffset = mid;
      }
    }
  }

  restart(loOffset, loSample);
  frameStart_ = loSample - baseSample_;
  // Decode forward to the frame that holds the target, then skip into it.
  while (frameStart_ + int64_t(frameLength_) <= frame) {
    if (!loadNextFrame()) return position() == frame;
  }
  framePos_ = size_t(frame - frameStart_);
  return true;
}

}  // namespace audiolib::flac
