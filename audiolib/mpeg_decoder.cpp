#include "audiolib/mpeg_decoder.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace audiolib {
namespace {

std::mutex& FactoryMutex() {
  static std::mutex m;
  return m;
}

MpegFrameDecoderFactory& Factory() {
  static MpegFrameDecoderFactory f;
  return f;
}

class MpegDecoder : public Decoder {
 public:
  MpegDecoder(std::shared_ptr<ByteSource> source, std::unique_ptr<MpegScan> scan,
              std::unique_ptr<MpegFrameDecoder> frameDecoder)
      : source_(std::move(source)),
        scan_(std::move(scan)),
        frames_(std::move(frameDecoder)),
        channels_(scan_->info().channels),
        spf_(scan_->info().samplesPerFrame),
        length_(scan_->lengthFrames()),
        lag_(std::max(0, frames_->outputDelay())),
        skip_(scan_->leadingTrim() + lag_) {}

  StreamFormat format() const override { return {scan_->info().sampleRate, channels_}; }
  int64_t lengthFrames() const override { return length_; }
  const char* id3v1() const override { return scan_->id3v1(); }

  size_t read(float* out, size_t count) override {
    size_t done = 0;
    while (done < count && position_ < length_) {
      const int64_t want = position_ + skip_;  // decoder-timeline index of the next sample
      const int64_t held = int64_t(pending_.size()) / channels_;
      if (pendingStart_ + held > want) {
        const int64_t from = want - pendingStart_;  // >= 0: the buffer never runs ahead
        const size_t n =
            size_t(std::min<int64_t>({held - from, int64_t(count - done), length_ - position_}));
        const float* src = pending_.data() + from * channels_;
        std::memcpy(out + done * channels_, src, n * channels_ * sizeof(float));
        done += n;
        position_ += int64_t(n);
        continue;
      }
      // Everything held is before the position: drop it and decode more.
      pendingStart_ += held;
      pending_.clear();
      if (!feedNextFrame()) {
        // The decoder gave less than the stream's length (its lag, damage at the end):
        // silence fills up to the length, so positions and length stay exact.
        const int64_t missing = length_ + skip_ - pendingStart_;
        if (missing > kMaxSilenceFill) {
          position_ = length_;  // a timeline this far off is not worth filling
          break;
        }
        pending_.assign(size_t(missing) * channels_, 0.0f);
      }
    }
    return done;
  }

  bool seek(int64_t frame) override {
    position_ = std::clamp<int64_t>(frame, 0, length_);
    const int64_t sourceSample = position_ + skip_ - lag_;
    const auto& index = scan_->frames();
    size_t f =
        size_t(std::min<int64_t>(std::max<int64_t>(sourceSample, 0) / spf_, int64_t(index.size())));
    f -= std::min(f, MpegPrerollFrames(*scan_, f));
    frames_->reset();
    nextFrame_ = f;
    flushed_ = false;
    pending_.clear();
    pendingStart_ = int64_t(f) * spf_;
    return true;
  }

 private:
  static constexpr int64_t kMaxSilenceFill = 1 << 16;

  // Feeds one more frame (or the final flush); false when there is nothing left to feed.
  bool feedNextFrame() {
    const auto& index = scan_->frames();
    if (nextFrame_ >= index.size()) {
      if (flushed_) return false;
      flushed_ = true;
      frames_->flush(&pending_);
      return !pending_.empty();
    }
    const MpegFrame& frame = index[nextFrame_++];
    frameBytes_.resize(frame.size);
    const size_t before = pending_.size();
    const bool ok = source_->readAt(frame.offset, frameBytes_.data(), frame.size) == frame.size &&
                    frames_->decode(frameBytes_.data(), frame.size, &pending_);
    if (!ok) {
      pending_.resize(before);
      pending_.resize(before + size_t(spf_) * channels_, 0.0f);
    }
    // Whole sample frames only, whatever a misbehaving frame decoder appended.
    pending_.resize(pending_.size() - pending_.size() % channels_);
    return true;
  }

  std::shared_ptr<ByteSource> source_;
  std::unique_ptr<MpegScan> scan_;
  std::unique_ptr<MpegFrameDecoder> frames_;
  const int channels_;
  const int spf_;
  const int64_t length_;
  const int lag_;         // the frame decoder's output delay
  const int64_t skip_;    // decoder-timeline samples before output sample 0
  int64_t position_ = 0;  // next output sample
  size_t nextFrame_ = 0;  // next index entry to feed
  bool flushed_ = false;
  std::vector<float> pending_;  // decoded, not yet returned
  int64_t pendingStart_ = 0;    // decoder-timeline index of pending_[0]
  std::vector<uint8_t> frameBytes_;
};

}  // namespace

size_t MpegPrerollFrames(const MpegScan& scan, size_t index) {
  if (scan.info().samplesPerFrame == 0 || index == 0) return 0;
  if (scan.info().first.layer != 3) return std::min<size_t>(index, 1);
  // Enough earlier frames to hold 511 bytes of reservoir, plus one for the overlap.
  size_t n = 0;
  int64_t bytes = 0;
  while (n < index && bytes < 512 && n < 16) bytes += scan.frames()[index - 1 - n++].size;
  return std::min(index, n + 1);
}

void SetMpegFrameDecoderFactory(MpegFrameDecoderFactory factory) {
  std::lock_guard<std::mutex> lock(FactoryMutex());
  Factory() = std::move(factory);
}

std::unique_ptr<Decoder> MakeMpegDecoder(std::shared_ptr<ByteSource> source,
                                         std::unique_ptr<MpegScan> scan,
                                         std::unique_ptr<MpegFrameDecoder> frameDecoder) {
  if (!source || !scan || !frameDecoder) return nullptr;
  auto decoder =
      std::make_unique<MpegDecoder>(std::move(source), std::move(scan), std::move(frameDecoder));
  decoder->seek(0);
  return decoder;
}

std::unique_ptr<Decoder> OpenMpegDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  MpegFrameDecoderFactory factory;
  {
    std::lock_guard<std::mutex> lock(FactoryMutex());
    factory = Factory();
  }
  if (!factory) return nullptr;
  auto scan = MpegScan::Scan(*source);
  if (!scan) return nullptr;
  auto frames = factory(scan->info());
  if (!frames) return nullptr;
  return MakeMpegDecoder(std::move(source), std::move(scan), std::move(frames));
}

}  // namespace audiolib
