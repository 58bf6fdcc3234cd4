#include "audiolib/runtime/acm_mpeg_frames.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <vector>

namespace audiolib {

namespace {

// Room for several frames of output per call: a codec with latency may hand back more
// than one frame's samples at once, and must never find the buffer full.
constexpr size_t kOutputFramesRoom = 16;
// The largest MPEG frame (layer II at 384 kbit/s, 32 kHz, padded) is under 2 KB.
constexpr size_t kInputRoom = 8192;

// The layer III synthesis filter bank of the codecs we meet delays its output by 529
// samples; layers I and II decode without that lag.
constexpr int kLayer3OutputDelay = 529;

union SourceFormat {
  WAVEFORMATEX wave;
  MPEGLAYER3WAVEFORMAT layer3;
  MPEG1WAVEFORMAT layer12;
};

void DescribeSource(const MpegFrameHeader& h, int sampleRate, int channels, SourceFormat* f) {
  std::memset(f, 0, sizeof *f);
  f->wave.nChannels = static_cast<WORD>(channels);
  f->wave.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  f->wave.nAvgBytesPerSec = static_cast<DWORD>(h.bitrateKbps) * 1000 / 8;
  if (h.layer == 3) {
    f->wave.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
    f->wave.nBlockAlign = 1;
    f->wave.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
    f->layer3.wID = MPEGLAYER3_ID_MPEG;
    f->layer3.fdwFlags = MPEGLAYER3_FLAG_PADDING_OFF;
    f->layer3.nBlockSize = static_cast<WORD>(h.frameBytes - (h.padding ? 1 : 0));
    f->layer3.nFramesPerBlock = 1;
    f->layer3.nCodecDelay = 0;
  } else {
    f->wave.wFormatTag = WAVE_FORMAT_MPEG;
    f->wave.nBlockAlign =
        static_cast<WORD>(h.frameBytes - (h.padding ? (h.layer == 1 ? 4 : 1) : 0));
    f->wave.cbSize = sizeof(MPEG1WAVEFORMAT) - sizeof(WAVEFORMATEX);
    f->layer12.fwHeadLayer = h.layer == 1 ? ACM_MPEG_LAYER1 : ACM_MPEG_LAYER2;
    f->layer12.dwHeadBitrate = static_cast<DWORD>(h.bitrateKbps) * 1000;
    static const WORD kModes[] = {ACM_MPEG_STEREO, ACM_MPEG_JOINTSTEREO, ACM_MPEG_DUALCHANNEL,
                                  ACM_MPEG_SINGLECHANNEL};
    f->layer12.fwHeadMode = kModes[h.channelMode & 3];
    f->layer12.wHeadEmphasis = 1;
    f->layer12.fwHeadFlags = h.version == MpegVersion::kMpeg1 ? ACM_MPEG_ID_MPEG1 : 0;
  }
}

class AcmMpegFrames : public MpegFrameDecoder {
 public:
  AcmMpegFrames(const MpegStreamInfo& stream)
      : channels_(stream.channels),
        layer_(stream.first.layer),
        input_(kInputRoom),
        output_(kOutputFramesRoom * static_cast<size_t>(stream.samplesPerFrame) *
                static_cast<size_t>(stream.channels)) {
    DescribeSource(stream.first, stream.sampleRate, stream.channels, &source_);
    pcm_.wFormatTag = WAVE_FORMAT_PCM;
    pcm_.nChannels = static_cast<WORD>(stream.channels);
    pcm_.nSamplesPerSec = static_cast<DWORD>(stream.sampleRate);
    pcm_.wBitsPerSample = 16;
    pcm_.nBlockAlign = static_cast<WORD>(2 * stream.channels);
    pcm_.nAvgBytesPerSec = pcm_.nSamplesPerSec * pcm_.nBlockAlign;
  }
  ~AcmMpegFrames() override { close(); }

  bool open() {
    if (acmStreamOpen(&stream_, nullptr, &source_.wave, &pcm_, nullptr, 0, 0, 0) != 0 &&
        acmStreamOpen(&stream_, nullptr, &source_.wave, &pcm_, nullptr, 0, 0,
                      ACM_STREAMOPENF_NONREALTIME) != 0) {
      stream_ = nullptr;
      return false;
    }
    std::memset(&header_, 0, sizeof header_);
    header_.cbStruct = sizeof header_;
    header_.pbSrc = input_.data();
    header_.cbSrcLength = static_cast<DWORD>(input_.size());
    header_.pbDst = reinterpret_cast<LPBYTE>(output_.data());
    header_.cbDstLength = static_cast<DWORD>(output_.size() * sizeof(int16_t));
    if (acmStreamPrepareHeader(stream_, &header_, 0) != 0) {
      acmStreamClose(stream_, 0);
      stream_ = nullptr;
      return false;
    }
    held_ = 0;
    first_ = true;
    return true;
  }

  void reset() override {
    close();
    open();
  }

  bool decode(const uint8_t* frame, size_t size, std::vector<float>* out) override {
    if (stream_ == nullptr || size > input_.size() - held_) return false;
    std::memcpy(input_.data() + held_, frame, size);
    held_ += size;
    return convert(ACM_STREAMCONVERTF_BLOCKALIGN, out);
  }

  void flush(std::vector<float>* out) override {
    if (stream_ != nullptr) convert(ACM_STREAMCONVERTF_END, out);
  }

  int outputDelay() const override { return layer_ == 3 ? kLayer3OutputDelay : 0; }

 private:
  // Converts what is held; keeps any bytes the codec did not take for the next call.
  bool convert(DWORD flags, std::vector<float>* out) {
    for (int round = 0; round < 8; ++round) {
      header_.cbSrcLength = static_cast<DWORD>(held_);
      header_.cbSrcLengthUsed = 0;
      header_.cbDstLengthUsed = 0;
      DWORD how = flags | (first_ ? ACM_STREAMCONVERTF_START : 0);
      if (acmStreamConvert(stream_, &header_, how) != 0) {
        held_ = 0;
        return round > 0;  // a refused extra round still keeps what came before
      }
      first_ = false;
      size_t used = std::min<size_t>(header_.cbSrcLengthUsed, held_);
      std::memmove(input_.data(), input_.data() + used, held_ - used);
      held_ -= used;
      size_t samples = header_.cbDstLengthUsed / sizeof(int16_t);
      samples -= samples % static_cast<size_t>(channels_);
      for (size_t i = 0; i < samples; ++i) out->push_back(output_[i] / 32768.0f);
      // A full output buffer may mean the codec holds more: ask again without new input.
      if (header_.cbDstLengthUsed < header_.cbDstLength || held_ > 0) break;
    }
    return true;
  }

  void close() {
    if (stream_ == nullptr) return;
    header_.cbSrcLength = static_cast<DWORD>(input_.size());
    header_.cbDstLength = static_cast<DWORD>(output_.size() * sizeof(int16_t));
    acmStreamUnprepareHeader(stream_, &header_, 0);
    acmStreamClose(stream_, 0);
    stream_ = nullptr;
  }

  const int channels_;
  const int layer_;
  SourceFormat source_;
  WAVEFORMATEX pcm_{};
  HACMSTREAM stream_ = nullptr;
  ACMSTREAMHEADER header_{};
  std::vector<uint8_t> input_;
  size_t held_ = 0;  // bytes of input_ waiting for the codec
  std::vector<int16_t> output_;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<MpegFrameDecoder> OpenAcmMpegFrames(const MpegStreamInfo& stream) {
  if (stream.channels < 1 || stream.channels > 2 || stream.samplesPerFrame <= 0) return nullptr;
  auto frames = std::make_unique<AcmMpegFrames>(stream);
  if (!frames->open()) return nullptr;
  return frames;
}

}  // namespace audiolib
