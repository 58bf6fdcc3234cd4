#include "audiolib/vorbis_decoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audiolib/byte_sources.h"
#include "audiolib/channel_order.h"
#include "audiolib/ogg_source_reader.h"
#include "audiolib/pcm_decoder.h"

namespace audiolib {
namespace {

class VorbisDecoder : public Decoder {
 public:
  explicit VorbisDecoder(std::shared_ptr<ByteSource> source) : reader_(std::move(source)) {}
  ~VorbisDecoder() override {
    if (open_) ov_clear(&file_);
  }

  bool open() {
    const ov_callbacks callbacks = {&OggSourceReader::Read, &OggSourceReader::Seek, nullptr,
                                    &OggSourceReader::Tell};
    std::memset(&file_, 0, sizeof file_);
    if (ov_open_callbacks(&reader_, &file_, nullptr, 0, callbacks) != 0) return false;
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    // The rate is checked before it is narrowed to an int.
    if (info == nullptr || !IsPlausibleSampleRate(double(info->rate))) return false;
    format_ = {int(info->rate), info->channels};
    if (!IsPlausibleFormat(format_)) return false;
    const ogg_int64_t total = ov_pcm_total(&file_, -1);
    // The last page's granule position says it: beyond any real stream, it is damage.
    length_ = total >= 0 && total <= kMaxLengthFrames ? int64_t(total) : -1;
    return true;
  }

  StreamFormat format() const override { return format_; }
  int64_t lengthFrames() const override { return length_; }

  size_t read(float* out, size_t frames) override {
    const int channels = format_.channels;
    size_t done = 0;
    while (done < frames && !atEnd_) {
      if (length_ >= 0 && position_ >= length_) break;
      float** pcm = nullptr;
      int link = 0;
      const int want = int(std::min<size_t>(frames - done, 1 << 14));
      const long got = ov_read_float(&file_, &pcm, want, &link);
      if (got == OV_HOLE) continue;  // a gap in the pages: decoding goes on after it
      if (got <= 0) {
        atEnd_ = true;  // the end, or damage it cannot pass
        break;
      }
      const vorbis_info* info = ov_info(&file_, link);
      const int have = info != nullptr ? info->channels : channels;
      const uint8_t* order = VorbisToWaveOrder(have == channels ? channels : 1);
      float* dst = out + done * channels;
      if (have == channels) {
        for (int c = 0; c < channels; ++c) {
          const float* src = pcm[c];
          float* to = dst + order[c];
          for (long f = 0; f < got; ++f) to[f * channels] = Clamp(src[f]);
        }
      } else {
        // A chained link with another channel count: its first channel on every one.
        for (long f = 0; f < got; ++f)
          for (int c = 0; c < channels; ++c) dst[f * channels + c] = Clamp(pcm[0][f]);
      }
      done += size_t(got);
      position_ += got;
    }
    return done;
  }

  bool seek(int64_t frame) override {
    frame = std::max<int64_t>(frame, 0);
    if (length_ >= 0 && frame >= length_) {
      position_ = length_;
      atEnd_ = true;
      return true;
    }
    if (ov_pcm_seek(&file_, ogg_int64_t(frame)) != 0) return false;
    position_ = frame;
    atEnd_ = false;
    return true;
  }

 private:
  // Decoded Vorbis can overshoot full scale a little; damage can give anything.
  static float Clamp(float v) {
    return v >= -1.0f ? (v <= 1.0f ? v : 1.0f) : (v != v ? 0.0f : -1.0f);
  }

  OggSourceReader reader_;
  OggVorbis_File file_;
  bool open_ = false;
  StreamFormat format_;
  int64_t length_ = -1;
  int64_t position_ = 0;
  bool atEnd_ = false;
};

}  // namespace

std::unique_ptr<Decoder> OpenVorbisDecoder(std::shared_ptr<ByteSource> source) {
  if (!source || !StartsWithOggPage(*source)) return nullptr;
  auto decoder = std::make_unique<VorbisDecoder>(std::move(source));
  if (!decoder->open()) return nullptr;
  return decoder;
}

}  // namespace audiolib
