#include "audiolib/opus_decoder.h"

#include <opusfile.h>

#include <algorithm>
#include <vector>

#include "audiolib/channel_order.h"
#include "audiolib/ogg_source_reader.h"

namespace audiolib {
namespace {

// The most samples per channel one op_read_float call gives (120 ms at 48 kHz).
constexpr int kMaxPacketFrames = 5760;

class OpusDecoder : public Decoder {
 public:
  explicit OpusDecoder(std::shared_ptr<ByteSource> source) : reader_(std::move(source)) {}
  ~OpusDecoder() override {
    if (file_ != nullptr) op_free(file_);
  }

  bool open() {
    const OpusFileCallbacks callbacks = {&OggSourceReader::ReadBytes, &OggSourceReader::Seek,
                                         &OggSourceReader::TellInt64, nullptr};
    file_ = op_open_callbacks(&reader_, &callbacks, nullptr, 0, nullptr);
    if (file_ == nullptr) return false;
    channels_ = op_channel_count(file_, -1);
    if (!IsPlausibleFormat(format())) return false;
    const ogg_int64_t total = op_pcm_total(file_, -1);
    // The last page's granule position says it: beyond any real stream, it is damage.
    length_ = total >= 0 && total <= kMaxLengthFrames ? int64_t(total) : -1;
    buffer_.resize(size_t(kMaxPacketFrames) * 8);
    return true;
  }

  StreamFormat format() const override { return {kOpusSampleRate, channels_}; }
  int64_t lengthFrames() const override { return length_; }

  size_t read(float* out, size_t frames) override {
    size_t done = 0;
    while (done < frames) {
      if (heldFrames_ == 0 && !decodeMore()) break;
      const size_t n = std::min(frames - done, heldFrames_);
      std::copy_n(held_, n * size_t(channels_), out + done * size_t(channels_));
      held_ += n * size_t(channels_);
      heldFrames_ -= n;
      done += n;
    }
    return done;
  }

  bool seek(int64_t frame) override {
    frame = std::max<int64_t>(frame, 0);
    heldFrames_ = 0;
    if (length_ >= 0 && frame >= length_) {
      atEnd_ = true;
      return true;
    }
    if (op_pcm_seek(file_, frame) != 0) return false;
    atEnd_ = false;
    return true;
  }

 private:
  // Decodes the next packet into the WAVE order in buffer_; false at the end or at damage
  // the library cannot pass.
  bool decodeMore() {
    while (!atEnd_) {
      int link = 0;
      const int got = op_read_float(file_, buffer_.data(), int(buffer_.size()), &link);
      if (got == OP_HOLE) continue;  // a gap in the pages: decoding goes on after it
      if (got <= 0) {
        atEnd_ = true;
        break;
      }
      const int have = op_channel_count(file_, link);
      wave_.resize(size_t(got) * size_t(channels_));
      if (have == channels_) {
        const uint8_t* order = VorbisToWaveOrder(channels_);
        for (int f = 0; f < got; ++f)
          for (int c = 0; c < channels_; ++c)
            wave_[size_t(f) * channels_ + order[c]] = Clamp(buffer_[size_t(f) * channels_ + c]);
      } else {
        // A chained link with another channel count: its first channel on every one.
        for (int f = 0; f < got; ++f)
          for (int c = 0; c < channels_; ++c)
            wave_[size_t(f) * channels_ + c] = Clamp(buffer_[size_t(f) * have]);
      }
      held_ = wave_.data();
      heldFrames_ = size_t(got);
      return true;
    }
    return false;
  }

  static float Clamp(float v) {
    v = v == v ? v : 0.0f;
    return std::min(1.0f, std::max(-1.0f, v));
  }

  OggSourceReader reader_;
  OggOpusFile* file_ = nullptr;
  int channels_ = 0;
  int64_t length_ = -1;
  bool atEnd_ = false;
  std::vector<float> buffer_;  // one packet as the library gives it
  std::vector<float> wave_;    // the same in the WAVE order
  const float* held_ = nullptr;
  size_t heldFrames_ = 0;
};

}  // namespace

std::unique_ptr<Decoder> OpenOpusDecoder(std::shared_ptr<ByteSource> source) {
  if (!source || !StartsWithOggPage(*source)) return nullptr;
  auto decoder = std::make_unique<OpusDecoder>(std::move(source));
  if (!decoder->open()) return nullptr;
  return decoder;
}

}  // namespace audiolib
