#include "audiolib/mpeg_decoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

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

// What the opener indexes before it answers: a short file whole, the first seconds of a
// long one (enough to see the stream's channels where a file changes mode early).
constexpr int64_t kIndexAtOpening = 256 * 1024;

// The frame index of one stream, shared by its decoder and the pass that builds it on a
// thread of its own: the pass appends frames as it finds them, the decoder waits for the
// frames it needs (a seek or a read ahead of the pass) and never holds the lock over a read
// of the source.
struct MpegIndex {
  std::mutex mutex;
  std::condition_variable grown;
  std::vector<MpegFrame> frames;
  bool complete = false;
  bool stop = false;  // the decoder is gone: the pass ends at its next piece
  // The playable length and the leading trim; an estimate until complete.
  std::atomic<int64_t> length{0};
  std::atomic<bool> exact{false};
  int64_t leadingTrim = 0;
  int64_t trailingTrimBound = 0;  // before complete: the most the end may still trim
  int64_t trailingTrim = 0;       // once complete
};

// How much of the file the pass indexes between looks at whether it should stop.
constexpr int64_t kPassPiece = 256 * 1024;

// Runs the scan on to the end of the stream, publishing the frames piece by piece.
void IndexOn(MpegIndex* index, MpegScan* scan) {
  while (!scan->complete()) {
    {
      std::lock_guard<std::mutex> lock(index->mutex);
      if (index->stop) return;
    }
    scan->extend(kPassPiece);
    std::vector<MpegFrame> found = scan->takeFrames();
    {
      std::lock_guard<std::mutex> lock(index->mutex);
      index->frames.insert(index->frames.end(), found.begin(), found.end());
      if (scan->complete()) {
        index->complete = true;
        index->leadingTrim = scan->leadingTrim();
        index->trailingTrim = scan->trailingTrimBound();
        index->length.store(scan->lengthFrames());
        index->exact.store(true);
      }
    }
    index->grown.notify_all();
  }
}

// The pass on its thread. `source` is held so the scan's reads stay valid while it runs.
void RunIndexPass(std::shared_ptr<MpegIndex> index, std::shared_ptr<ByteSource> source,
                  std::unique_ptr<MpegScan> scan) {
  try {
    IndexOn(index.get(), scan.get());
  } catch (...) {
    // No memory for more of the index: the stream ends where the index does.
    {
      std::lock_guard<std::mutex> lock(index->mutex);
      index->complete = true;
      index->length.store(std::max<int64_t>(
          0, int64_t(index->frames.size()) * scan->info().samplesPerFrame - index->leadingTrim));
      index->exact.store(true);
    }
    index->grown.notify_all();
  }
  scan.reset();
  source.reset();
}

class MpegDecoder : public Decoder {
 public:
  MpegDecoder(std::shared_ptr<ByteSource> source, std::unique_ptr<MpegScan> scan,
              std::unique_ptr<MpegFrameDecoder> frameDecoder)
      : source_(std::move(source)),
        info_(scan->info()),
        index_(std::make_shared<MpegIndex>()),
        frames_(std::move(frameDecoder)),
        channels_(info_.channels),
        spf_(info_.samplesPerFrame),
        lag_(std::max(0, frames_->outputDelay())),
        skip_(scan->leadingTrim() + lag_) {
    MpegIndex& index = *index_;
    index.leadingTrim = scan->leadingTrim();
    index.trailingTrimBound = scan->trailingTrimBound();
    index.frames = scan->takeFrames();
    if (scan->complete()) {
      index.complete = true;
      index.trailingTrim = scan->trailingTrimBound();
      index.length.store(scan->lengthFrames());
      index.exact.store(true);
      return;
    }
    index.length.store(scan->estimatedLengthFrames());
    try {
      pass_ = std::thread(RunIndexPass, index_, source_, std::move(scan));
    } catch (...) {
      // No thread to be had: the index is built here, now.
      RunIndexPass(index_, source_, std::move(scan));
    }
  }

  ~MpegDecoder() override {
    if (!pass_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(index_->mutex);
      index_->stop = true;
    }
    pass_.join();  // waits at most for the piece under way
  }

  StreamFormat format() const override { return {info_.sampleRate, channels_}; }
  int64_t lengthFrames() const override { return index_->length.load(); }
  bool lengthIsEstimate() const override { return !index_->exact.load(); }
  const char* id3v1() const override {
    return info_.tags.hasId3v1 ? info_.tags.id3v1.data() : nullptr;
  }

  size_t read(float* out, size_t count) override {
    size_t done = 0;
    while (done < count) {
      const int64_t end = playableEnd();
      if (position_ >= end) {
        if (!waitForFrames(indexed_ + 1)) break;  // complete: the end is exact
        continue;
      }
      const int64_t want = position_ + skip_;  // decoder-timeline index of the next sample
      const int64_t held = int64_t(pending_.size()) / channels_;
      if (pendingStart_ + held > want) {
        const int64_t from = want - pendingStart_;  // >= 0: the buffer never runs ahead
        const size_t n =
            size_t(std::min<int64_t>({held - from, int64_t(count - done), end - position_}));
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
        // silence fills up to the length, so positions and length stay exact. The index
        // is complete by now, so the length is.
        const int64_t missing = index_->length.load() + skip_ - pendingStart_;
        if (missing > kMaxSilenceFill || missing <= 0) {
          position_ = std::max(position_, index_->length.load());
          break;
        }
        pending_.assign(size_t(missing) * channels_, 0.0f);
      }
    }
    return done;
  }

  bool seek(int64_t frame) override {
    position_ = std::max<int64_t>(frame, 0);
    if (index_->exact.load()) position_ = std::min(position_, index_->length.load());
    const int64_t sourceSample = position_ + skip_ - lag_;
    size_t f = size_t(std::max<int64_t>(sourceSample, 0) / spf_);
    // A place the pass has not reached yet waits for it.
    waitForFrames(f + 1);
    size_t preroll = 0;
    {
      std::lock_guard<std::mutex> lock(index_->mutex);
      indexed_ = index_->frames.size();
      f = std::min(f, indexed_);
      preroll = MpegPrerollFrames(info_.first.layer, index_->frames, f);
    }
    f -= std::min(f, preroll);
    if (index_->exact.load()) position_ = std::min(position_, index_->length.load());
    frames_->reset();
    nextFrame_ = f;
    flushed_ = false;
    pending_.clear();
    pendingStart_ = int64_t(f) * spf_;
    return true;
  }

 private:
  static constexpr int64_t kMaxSilenceFill = 1 << 16;

  // Waits until the index holds `count` frames or is complete; false when it is complete
  // with fewer.
  bool waitForFrames(size_t count) {
    std::unique_lock<std::mutex> lock(index_->mutex);
    index_->grown.wait(lock, [&] { return index_->frames.size() >= count || index_->complete; });
    indexed_ = index_->frames.size();
    return indexed_ >= count;
  }

  // The first output sample that may not be played yet: the exact length once the index is
  // complete; before, the end of the frames indexed less the most the end may still trim.
  int64_t playableEnd() {
    if (index_->exact.load()) return index_->length.load();
    std::lock_guard<std::mutex> lock(index_->mutex);
    indexed_ = index_->frames.size();
    if (index_->complete) return index_->length.load();
    return int64_t(indexed_) * spf_ - index_->leadingTrim - index_->trailingTrimBound;
  }

  // Feeds one more frame (or the final flush); false when there is nothing left to feed.
  bool feedNextFrame() {
    MpegFrame frame;
    if (!waitForFrames(nextFrame_ + 1)) {
      if (flushed_) return false;
      flushed_ = true;
      frames_->flush(&pending_);
      return !pending_.empty();
    }
    {
      std::lock_guard<std::mutex> lock(index_->mutex);
      frame = index_->frames[nextFrame_++];
    }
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
  const MpegStreamInfo info_;
  std::shared_ptr<MpegIndex> index_;
  std::unique_ptr<MpegFrameDecoder> frames_;
  const int channels_;
  const int spf_;
  const int lag_;         // the frame decoder's output delay
  const int64_t skip_;    // decoder-timeline samples before output sample 0
  int64_t position_ = 0;  // next output sample
  size_t nextFrame_ = 0;  // next index entry to feed
  size_t indexed_ = 0;    // frames in the index when last looked
  bool flushed_ = false;
  std::vector<float> pending_;  // decoded, not yet returned
  int64_t pendingStart_ = 0;    // decoder-timeline index of pending_[0]
  std::vector<uint8_t> frameBytes_;
  std::thread pass_;
};

}  // namespace

size_t MpegPrerollFrames(int layer, const std::vector<MpegFrame>& frames, size_t index) {
  index = std::min(index, frames.size());
  if (index == 0) return 0;
  if (layer != 3) return std::min<size_t>(index, 1);
  // Enough earlier frames to hold 511 bytes of reservoir, plus one for the overlap.
  size_t n = 0;
  int64_t bytes = 0;
  while (n < index && bytes < 512 && n < 16) bytes += frames[index - 1 - n++].size;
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
  // Only the start is indexed here; the rest of the index is made while the stream plays.
  auto scan = MpegScan::Begin(*source, kIndexAtOpening);
  if (!scan) return nullptr;
  auto frames = factory(scan->info());
  if (!frames) return nullptr;
  return MakeMpegDecoder(std::move(source), std::move(scan), std::move(frames));
}

}  // namespace audiolib
