#include "audiolib/runtime/acm_mpeg_frames.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>
// clang-format on

#include <algorithm>
#include <cstdint>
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

// One codec stream for one channel count: the codecs take the channel count once, when the
// stream is opened.
class AcmStream {
 public:
  AcmStream() : input_(kInputRoom) {}
  ~AcmStream() { close(); }
  AcmStream(const AcmStream&) = delete;
  AcmStream& operator=(const AcmStream&) = delete;

  int channels() const { return pcm_.nChannels; }

  // Opens for frames like `h`; false when the system has no codec for them.
  bool open(const MpegFrameHeader& h) {
    close();
    SourceFormat source;
    DescribeSource(h, h.sampleRate, h.channels, &source);
    pcm_.wFormatTag = WAVE_FORMAT_PCM;
    pcm_.nChannels = static_cast<WORD>(h.channels);
    pcm_.nSamplesPerSec = static_cast<DWORD>(h.sampleRate);
    pcm_.wBitsPerSample = 16;
    pcm_.nBlockAlign = static_cast<WORD>(2 * h.channels);
    pcm_.nAvgBytesPerSec = pcm_.nSamplesPerSec * pcm_.nBlockAlign;
    output_.resize(kOutputFramesRoom * static_cast<size_t>(h.samplesPerFrame) * 2);
    if (acmStreamOpen(&stream_, nullptr, &source.wave, &pcm_, nullptr, 0, 0, 0) != 0 &&
        acmStreamOpen(&stream_, nullptr, &source.wave, &pcm_, nullptr, 0, 0,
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

  bool decode(const uint8_t* frame, size_t size, std::vector<int16_t>* out) {
    if (stream_ == nullptr || size > input_.size() - held_) return false;
    std::memcpy(input_.data() + held_, frame, size);
    held_ += size;
    return convert(ACM_STREAMCONVERTF_BLOCKALIGN, out);
  }

  void flush(std::vector<int16_t>* out) {
    if (stream_ != nullptr) convert(ACM_STREAMCONVERTF_END, out);
  }

  void close() {
    if (stream_ == nullptr) return;
    header_.cbSrcLength = static_cast<DWORD>(input_.size());
    header_.cbDstLength = static_cast<DWORD>(output_.size() * sizeof(int16_t));
    acmStreamUnprepareHeader(stream_, &header_, 0);
    acmStreamClose(stream_, 0);
    stream_ = nullptr;
  }

 private:
  // Converts what is held; keeps any bytes the codec did not take for the next call.
  bool convert(DWORD flags, std::vector<int16_t>* out) {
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
      samples -= samples % pcm_.nChannels;
      out->insert(out->end(), output_.begin(), output_.begin() + static_cast<ptrdiff_t>(samples));
      // A full output buffer may mean the codec holds more: ask again without new input.
      if (header_.cbDstLengthUsed < header_.cbDstLength || held_ > 0) break;
    }
    return true;
  }

  WAVEFORMATEX pcm_{};
  HACMSTREAM stream_ = nullptr;
  ACMSTREAMHEADER header_{};
  std::vector<uint8_t> input_;
  size_t held_ = 0;  // bytes of input_ waiting for the codec
  std::vector<int16_t> output_;
  bool first_ = true;
};

// Frames in stream order through a codec stream of the frame's own channel count. When the
// channel mode changes, the old codec stream is drained and a new one opened; the timeline
// stays that of one continuous decoder (the old stream's missing tail is filled with silence,
// the new stream's start-up delay dropped), so every frame keeps its place and length.
class AcmMpegFrames : public MpegFrameDecoder {
 public:
  explicit AcmMpegFrames(const MpegStreamInfo& stream)
      : channels_(stream.channels),
        spf_(stream.samplesPerFrame),
        lag_(stream.first.layer == 3 ? kLayer3OutputDelay : 0),
        first_(stream.first) {}

  bool open() { return start(first_, false); }

  void reset() override {
    codec_.close();
    opened_ = false;
    reservoir_.clear();
  }

  bool decode(const uint8_t* frame, size_t size, std::vector<float>* out) override {
    MpegFrameHeader h;
    if (size < 4 || !ParseMpegFrameHeader(frame, &h) || h.channels > channels_) return false;
    if (!opened_ || h.channels != codec_.channels()) {
      const bool continued = opened_;
      drain(out, continued);
      if (!start(h, continued)) return false;
      if (continued) primeReservoir(frame, h);
    }
    fed_ += spf_;
    const bool ok = codec_.decode(frame, size, &scratch_);
    emit(out);
    keepReservoir(frame, size, h);
    std::memcpy(lastHeader_, frame, 4);
    return ok;
  }

  void flush(std::vector<float>* out) override { drain(out, false); }

  int outputDelay() const override { return lag_; }

 private:
  // A fresh codec stream for frames like `h`. `continued`: it takes over from another one
  // in the middle of the stream, so its start-up delay is not part of the timeline.
  bool start(const MpegFrameHeader& h, bool continued) {
    scratch_.clear();
    fed_ = 0;
    given_ = 0;
    toDrop_ = continued ? lag_ : 0;
    wanted_ = continued ? 0 : lag_;
    opened_ = codec_.open(h);
    return opened_;
  }

  // Layer III frames may take their main data from the frames before them (up to 511 bytes
  // back). A codec stream that takes over at a mode change has not seen those frames and
  // cannot be fed them (they are of the other mode), so it is first fed one silent frame of
  // its own mode that carries those bytes at its end; its output is dropped.
  void primeReservoir(const uint8_t* next, const MpegFrameHeader& h) {
    if (h.layer != 3 || reservoir_.empty()) return;
    const std::vector<uint8_t> frame = SilentFrame(next, reservoir_);
    if (!frame.empty() && codec_.decode(frame.data(), frame.size(), &scratch_)) toDrop_ += spf_;
  }

  // A frame like the one whose header is `like` (at the highest bitrate: the largest frame,
  // room for the whole reservoir; no CRC, no padding) whose side information is all zero, so
  // it decodes to silence, ending with `mainData`. Empty when no such frame can be made.
  static std::vector<uint8_t> SilentFrame(const uint8_t* like,
                                          const std::vector<uint8_t>& mainData) {
    const uint8_t header[4] = {0xFF, uint8_t(like[1] | 0x01), uint8_t(0xE0 | (like[2] & 0x0C)),
                               like[3]};
    MpegFrameHeader h;
    if (!ParseMpegFrameHeader(header, &h)) return {};
    std::vector<uint8_t> frame(size_t(h.frameBytes), 0);
    std::memcpy(frame.data(), header, 4);
    const size_t room = frame.size() - 4 - size_t(h.sideInfoBytes);
    const size_t n = std::min(room, mainData.size());
    std::memcpy(frame.data() + frame.size() - n, mainData.data() + mainData.size() - n, n);
    return frame;
  }

  // Keeps the main data of the frame just fed, the reservoir later frames may draw on.
  void keepReservoir(const uint8_t* frame, size_t size, const MpegFrameHeader& h) {
    if (h.layer != 3) return;
    const size_t start = 4 + (h.crc ? 2 : 0) + size_t(h.sideInfoBytes);
    if (size <= start) return;
    reservoir_.insert(reservoir_.end(), frame + start, frame + size);
    if (reservoir_.size() > kReservoirBytes)
      reservoir_.erase(reservoir_.begin(), reservoir_.end() - kReservoirBytes);
  }

  // Ends the current codec stream: its held samples, then silence for what it kept back.
  // `switching`: another codec stream goes on, so the samples this one holds back (its
  // delay) are pushed out by one more silent frame of its mode, which codecs do not all do
  // at the end of a stream.
  void drain(std::vector<float>* out, bool switching) {
    if (!opened_) return;
    if (switching && lag_ > 0) {
      const std::vector<uint8_t> push = SilentFrame(lastHeader_, {});
      if (!push.empty()) codec_.decode(push.data(), push.size(), &scratch_);
    }
    codec_.flush(&scratch_);
    emit(out, fed_ + wanted_ - given_);
    const int64_t missing = std::min<int64_t>(fed_ + wanted_ - given_, lag_);
    if (missing > 0) out->insert(out->end(), size_t(missing) * channels_, 0.0f);
    codec_.close();
    opened_ = false;
  }

  // Moves decoded samples to `out` in the stream's channel count, dropping a new codec
  // stream's start-up delay first.
  void emit(std::vector<float>* out, int64_t limit = INT64_MAX) {
    const int c = codec_.channels();
    const size_t from = std::min<size_t>(scratch_.size() / size_t(c), size_t(toDrop_));
    const size_t frames =
        from + size_t(std::clamp<int64_t>(int64_t(scratch_.size() / size_t(c) - from), 0,
                                          std::max<int64_t>(limit, 0)));
    toDrop_ -= int64_t(from);
    given_ += int64_t(frames - from);
    for (size_t f = from; f < frames; ++f) {
      for (int ch = 0; ch < channels_; ++ch)
        out->push_back(scratch_[f * c + (ch < c ? ch : 0)] / 32768.0f);
    }
    scratch_.clear();
  }

  static constexpr size_t kReservoirBytes = 511;

  const int channels_;
  const int spf_;
  const int lag_;
  const MpegFrameHeader first_;
  std::vector<uint8_t> reservoir_;  // the last main data bytes fed, of whatever mode
  uint8_t lastHeader_[4] = {};      // of the last frame fed
  AcmStream codec_;
  bool opened_ = false;
  std::vector<int16_t> scratch_;
  int64_t fed_ = 0;     // samples fed to the current codec stream
  int64_t wanted_ = 0;  // what it owes beyond fed_: its delay, unless it took over midway
  int64_t given_ = 0;   // samples of it passed on
  int64_t toDrop_ = 0;  // of its start-up delay still to drop
};

}  // namespace

std::unique_ptr<MpegFrameDecoder> OpenAcmMpegFrames(const MpegStreamInfo& stream) {
  if (stream.channels < 1 || stream.channels > 2 || stream.samplesPerFrame <= 0) return nullptr;
  auto frames = std::make_unique<AcmMpegFrames>(stream);
  if (!frames->open()) return nullptr;
  return frames;
}

}  // namespace audiolib
