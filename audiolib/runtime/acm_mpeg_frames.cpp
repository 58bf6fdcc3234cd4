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

// Frames in stream order through a codec stream of the frame's own channel count. The
// codecs take the channel count once, so a channel-mode change ends one codec stream and
// starts another; what comes out is still one continuous decoder's output. The decoder's
// synthesis is linear and overlaps each frame with its neighbours, so the old stream is run
// on over silence to give the rest of its frames' overlap, the new one starts from silence
// (a silent frame first, which also carries the bytes its first frames borrow), and the two
// are added where they overlap: no frame loses its place, and there is no cold-start
// transient at the join.
class AcmMpegFrames : public MpegFrameDecoder {
 public:
  explicit AcmMpegFrames(const MpegStreamInfo& stream)
      : channels_(stream.channels),
        spf_(stream.samplesPerFrame),
        lag_(stream.first.layer == 3 ? kLayer3OutputDelay : 0),
        first_(stream.first) {}

  bool open() { return start(first_, nullptr, false); }

  void reset() override {
    codec_.close();
    opened_ = false;
    reservoir_.clear();
    carry_.clear();
    carryStart_ = 0;
    fed_ = 0;
    emitted_ = 0;
  }

  bool decode(const uint8_t* frame, size_t size, std::vector<float>* out) override {
    MpegFrameHeader h;
    if (size < 4 || !ParseMpegFrameHeader(frame, &h) || h.channels > channels_) return false;
    if (!opened_ || h.channels != codec_.channels()) {
      const bool continued = opened_;
      if (continued) handOver();
      if (!start(h, frame, continued)) return false;
    }
    fed_ += spf_;
    const bool ok = codec_.decode(frame, size, &scratch_);
    emit(out);
    keepReservoir(frame, size, h);
    std::memcpy(lastHeader_, frame, 4);
    return ok;
  }

  // The codec's held samples, what is left of a codec stream that was handed over, then
  // silence up to the end of the last frame's output (the frames fed and the lag).
  void flush(std::vector<float>* out) override {
    if (opened_) {
      codec_.flush(&scratch_);
      emit(out);
      codec_.close();
      opened_ = false;
    }
    const int64_t end = fed_ + lag_;
    while (emitted_ < end) {
      const size_t i = size_t(emitted_ - carryStart_);
      for (int ch = 0; ch < channels_; ++ch)
        out->push_back(i < carry_.size() / size_t(channels_) ? carry_[i * channels_ + ch] : 0.0f);
      ++emitted_;
    }
    carry_.clear();
  }

  int outputDelay() const override { return lag_; }

 private:
  // A fresh codec stream for frames like `h`. `continued`: it takes over in the middle of
  // the stream, so it starts on a silent frame of its own mode, placed just before the
  // frame it takes over at.
  bool start(const MpegFrameHeader& h, const uint8_t* frame, bool continued) {
    scratch_.clear();
    opened_ = codec_.open(h);
    origin_ = fed_;
    received_ = 0;
    if (!opened_ || !continued) return opened_;
    const std::vector<uint8_t> silent = SilentFrame(frame, reservoir_);
    if (!silent.empty() && codec_.decode(silent.data(), silent.size(), &scratch_)) origin_ -= spf_;
    return true;
  }

  // Ends the current codec stream in the middle of the stream: it is fed silent frames of
  // its mode, which push out what it holds back and the end of its last frames' overlap;
  // all it gives past what was passed on is kept, to be added to the next stream's output.
  void handOver() {
    std::vector<int16_t> tail;
    tail.swap(scratch_);
    const std::vector<uint8_t> silent = SilentFrame(lastHeader_, {});
    for (int i = 0; i < 2 && !silent.empty(); ++i)
      codec_.decode(silent.data(), silent.size(), &tail);
    codec_.flush(&tail);
    const int c = codec_.channels();
    std::vector<float> next;
    // The samples the old stream had not passed on yet, from `emitted_` on, plus what is
    // carried from an earlier hand-over still unspent.
    int64_t at = origin_ + received_;
    const size_t frames = tail.size() / size_t(c);
    for (size_t f = 0; f < frames; ++f, ++at) {
      if (at < emitted_) continue;
      const size_t i = size_t(at - emitted_);
      if (next.size() < (i + 1) * size_t(channels_)) next.resize((i + 1) * size_t(channels_), 0.0f);
      for (int ch = 0; ch < channels_; ++ch)
        next[i * channels_ + ch] = tail[f * c + (ch < c ? ch : 0)] / 32768.0f;
    }
    for (size_t i = 0; emitted_ - carryStart_ >= 0 &&
                       size_t(emitted_ - carryStart_) + i < carry_.size() / size_t(channels_);
         ++i) {
      if (next.size() < (i + 1) * size_t(channels_)) next.resize((i + 1) * size_t(channels_), 0.0f);
      for (int ch = 0; ch < channels_; ++ch)
        next[i * channels_ + ch] += carry_[(size_t(emitted_ - carryStart_) + i) * channels_ + ch];
    }
    carry_.swap(next);
    carryStart_ = emitted_;
    codec_.close();
    opened_ = false;
  }

  // A frame like `like` (at the highest bitrate: the largest frame, room for the whole
  // reservoir; no CRC, no padding) whose side information is all zero, so it decodes to
  // silence, ending with `mainData` (layer III only). Empty when no such frame can be made.
  static std::vector<uint8_t> SilentFrame(const uint8_t* like,
                                          const std::vector<uint8_t>& mainData) {
    const uint8_t header[4] = {0xFF, uint8_t(like[1] | 0x01), uint8_t(0xE0 | (like[2] & 0x0C)),
                               like[3]};
    MpegFrameHeader h;
    if (!ParseMpegFrameHeader(header, &h) || h.layer != 3) return {};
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

  // Moves decoded samples to `out` in the stream's channel count, each at its place in the
  // stream: what lies before the samples passed on already (a new stream's silent start) is
  // dropped, a gap is filled from the carried tail or with silence, and the carried tail of
  // the stream before is added in.
  void emit(std::vector<float>* out) {
    const int c = codec_.channels();
    const size_t frames = scratch_.size() / size_t(c);
    const int64_t end = fed_ + lag_;  // no decoder gives more than this
    int64_t at = origin_ + received_;
    received_ += int64_t(frames);
    for (size_t f = 0; f < frames && at < end; ++f, ++at) {
      if (at < emitted_) continue;
      while (emitted_ <= at) {
        const size_t i = size_t(emitted_ - carryStart_);
        const bool carried = emitted_ >= carryStart_ && i < carry_.size() / size_t(channels_);
        for (int ch = 0; ch < channels_; ++ch) {
          float v = carried ? carry_[i * channels_ + ch] : 0.0f;
          if (emitted_ == at) v += scratch_[f * c + (ch < c ? ch : 0)] / 32768.0f;
          out->push_back(v);
        }
        ++emitted_;
      }
    }
    scratch_.clear();
    if (!carry_.empty() && emitted_ - carryStart_ >= int64_t(carry_.size() / size_t(channels_)))
      carry_.clear();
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
  // Places are sample indexes of the decoder's timeline, which starts at the first frame
  // fed and runs `lag_` behind the frames.
  int64_t fed_ = 0;           // samples of the frames fed
  int64_t emitted_ = 0;       // samples passed on
  int64_t origin_ = 0;        // the place of the current codec stream's first sample
  int64_t received_ = 0;      // samples the current codec stream gave
  std::vector<float> carry_;  // a handed-over stream's tail, added to what comes next
  int64_t carryStart_ = 0;    // the place of carry_'s first sample
};

}  // namespace

std::unique_ptr<MpegFrameDecoder> OpenAcmMpegFrames(const MpegStreamInfo& stream) {
  if (stream.channels < 1 || stream.channels > 2 || stream.samplesPerFrame <= 0) return nullptr;
  auto frames = std::make_unique<AcmMpegFrames>(stream);
  if (!frames->open()) return nullptr;
  return frames;
}

}  // namespace audiolib
