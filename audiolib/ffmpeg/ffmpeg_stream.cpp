#include "audiolib/ffmpeg/ffmpeg_stream.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

#include "audiolib/ffmpeg/avio_source.h"
#include "audiolib/ffmpeg/musepack_length.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
}

namespace audiolib::ffmpeg {
namespace {

// The largest single block FFmpeg may allocate: far above what any real file needs (a
// 30-hour audiobook's packet index), far below what a forged header may ask for.
constexpr size_t kMaxAllocation = size_t(128) << 20;
// Damaged packets in a row after which the rest of a file counts as lost.
constexpr int kMaxBadPacketsInARow = 64;
// Wider and wider steps back (a second, then four times as far each time, up to more than
// an hour) when a seek lands after its target, or past the end of a stream whose length
// was only an estimate; then from the start.
constexpr int kSeekRetries = 8;
// Sample frames decoded and dropped before a seek target in lossy formats: the first frame
// after a jump lacks its overlap with the one before, so it is not yet the true signal.
constexpr int64_t kLossyPreroll = 8192;
// ASF's noted packets (see State::packetEnds) lie at least this many sample frames apart,
// so the notes of the longest file stay small, whatever the size of its packets.
constexpr int64_t kNoteSpacing = 8192;

bool InList(const char* const* names, const char* name) {
  for (; *names != nullptr; ++names) {
    if (std::strcmp(*names, name) == 0) return true;
  }
  return false;
}

bool InList(const int* codecs, int id) {
  for (; *codecs != AV_CODEC_ID_NONE; ++codecs) {
    if (*codecs == id) return true;
  }
  return false;
}

// Into [-1, 1], NaN to 0; as selects without branches, which vector code can do too.
inline float Clamp(float v) {
  const float nanless = v == v ? v : 0.0f;
  return std::max(-1.0f, std::min(nanless, 1.0f));
}

// Calls body(type, convert) with a null pointer of the sample type of `fmt` and the function
// making a float in [-1, 1] of one sample; false for a format with no such type.
template <typename Body>
bool WithSampleType(AVSampleFormat fmt, Body body) {
  switch (av_get_packed_sample_fmt(fmt)) {
    case AV_SAMPLE_FMT_U8:
      body(static_cast<const uint8_t*>(nullptr), [](uint8_t v) { return (int(v) - 128) / 128.0f; });
      return true;
    case AV_SAMPLE_FMT_S16:
      body(static_cast<const int16_t*>(nullptr), [](int16_t v) { return v / 32768.0f; });
      return true;
    case AV_SAMPLE_FMT_S32:
      // Rounding to float, then a power of two: exact, as a division in double would be.
      body(static_cast<const int32_t*>(nullptr), [](int32_t v) { return float(v) * 0x1p-31f; });
      return true;
    case AV_SAMPLE_FMT_S64:
      body(static_cast<const int64_t*>(nullptr),
           [](int64_t v) { return float(double(v) / 9223372036854775808.0); });
      return true;
    case AV_SAMPLE_FMT_FLT:
      body(static_cast<const float*>(nullptr), [](float v) { return Clamp(v); });
      return true;
    case AV_SAMPLE_FMT_DBL:
      body(static_cast<const double*>(nullptr), [](double v) { return Clamp(float(v)); });
      return true;
    default:
      return false;
  }
}

// Copies `n` sample frames from sample `at` of a decoded frame, interleaved: output channel
// c takes the frame's channel map[c] (silence where it is -1). The format is looked at once
// a frame, not once a sample, and each loop is one the compiler can keep tight.
void ConvertFrame(const AVFrame* f, int at, size_t n, const std::vector<int>& map, float* out) {
  const auto fmt = static_cast<AVSampleFormat>(f->format);
  const bool planar = av_sample_fmt_is_planar(fmt) != 0;
  const size_t inChannels = size_t(f->ch_layout.nb_channels);
  const size_t outChannels = map.size();
  const bool known = WithSampleType(fmt, [&](auto type, auto convert) {
    using T = std::remove_const_t<std::remove_pointer_t<decltype(type)>>;
    // Where channel `source`'s sample `at` lies, and how far apart its samples are.
    const size_t stride = planar ? 1 : inChannels;
    auto first = [&](int source) {
      const uint8_t* base = planar ? f->extended_data[source] : f->extended_data[0];
      return reinterpret_cast<const T*>(base) + size_t(at) * stride + (planar ? 0 : source);
    };
    if (planar && outChannels == 2 && map[0] >= 0 && map[1] >= 0) {  // the usual case
      const T* left = first(map[0]);
      const T* right = first(map[1]);
      // Four at a time, in straight lines the compiler turns into vector operations.
      size_t i = 0;
      for (; i + 4 <= n; i += 4) {
        float* o = out + 2 * i;
        o[0] = convert(left[i]);
        o[1] = convert(right[i]);
        o[2] = convert(left[i + 1]);
        o[3] = convert(right[i + 1]);
        o[4] = convert(left[i + 2]);
        o[5] = convert(right[i + 2]);
        o[6] = convert(left[i + 3]);
        o[7] = convert(right[i + 3]);
      }
      for (; i < n; ++i) {
        out[2 * i] = convert(left[i]);
        out[2 * i + 1] = convert(right[i]);
      }
      return;
    }
    for (size_t c = 0; c < outChannels; ++c) {
      float* o = out + c;
      if (map[c] < 0) {
        for (size_t i = 0; i < n; ++i) o[i * outChannels] = 0.0f;
        continue;
      }
      const T* in = first(map[c]);
      for (size_t i = 0; i < n; ++i) o[i * outChannels] = convert(in[i * stride]);
    }
  });
  if (!known) std::fill(out, out + n * outChannels, 0.0f);
}

// The WAVE speaker bits FFmpeg's channel `c` may take, best first (FFmpeg numbers the
// eighteen WAVE speakers as WAVE does); a channel with no WAVE name takes the nearest free
// one. Ends with -1.
const int* WaveBitsFor(AVChannel c) {
  static const int kNone[] = {-1};
  // Their own bit; back and side pairs stand in for each other.
  static const int kOwn[18][3] = {{0, -1},     {1, -1},  {2, -1},  {3, -1},  {4, 9, -1},
                                  {5, 10, -1}, {6, -1},  {7, -1},  {8, -1},  {9, 4, -1},
                                  {10, 5, -1}, {11, -1}, {12, -1}, {13, -1}, {14, -1},
                                  {15, -1},    {16, -1}, {17, -1}};
  static const int kStereoLeft[] = {AV_CHAN_FRONT_LEFT, AV_CHAN_FRONT_LEFT_OF_CENTER, -1};
  static const int kStereoRight[] = {AV_CHAN_FRONT_RIGHT, AV_CHAN_FRONT_RIGHT_OF_CENTER, -1};
  static const int kWideLeft[] = {AV_CHAN_FRONT_LEFT_OF_CENTER, AV_CHAN_FRONT_LEFT,
                                  AV_CHAN_SIDE_LEFT, -1};
  static const int kWideRight[] = {AV_CHAN_FRONT_RIGHT_OF_CENTER, AV_CHAN_FRONT_RIGHT,
                                   AV_CHAN_SIDE_RIGHT, -1};
  static const int kSurroundLeft[] = {AV_CHAN_SIDE_LEFT, AV_CHAN_BACK_LEFT, -1};
  static const int kSurroundRight[] = {AV_CHAN_SIDE_RIGHT, AV_CHAN_BACK_RIGHT, -1};
  static const int kLfe[] = {AV_CHAN_LOW_FREQUENCY, -1};
  static const int kTopSideLeft[] = {AV_CHAN_TOP_BACK_LEFT, AV_CHAN_SIDE_LEFT, -1};
  static const int kTopSideRight[] = {AV_CHAN_TOP_BACK_RIGHT, AV_CHAN_SIDE_RIGHT, -1};
  static const int kBottomCentre[] = {AV_CHAN_FRONT_CENTER, AV_CHAN_TOP_FRONT_CENTER, -1};
  static const int kBottomLeft[] = {AV_CHAN_FRONT_LEFT_OF_CENTER, AV_CHAN_FRONT_LEFT, -1};
  static const int kBottomRight[] = {AV_CHAN_FRONT_RIGHT_OF_CENTER, AV_CHAN_FRONT_RIGHT, -1};
  if (c >= 0 && c < 18) return kOwn[c];
  switch (c) {
    case AV_CHAN_STEREO_LEFT:
      return kStereoLeft;
    case AV_CHAN_STEREO_RIGHT:
      return kStereoRight;
    case AV_CHAN_WIDE_LEFT:
      return kWideLeft;
    case AV_CHAN_WIDE_RIGHT:
      return kWideRight;
    case AV_CHAN_SURROUND_DIRECT_LEFT:
      return kSurroundLeft;
    case AV_CHAN_SURROUND_DIRECT_RIGHT:
      return kSurroundRight;
    case AV_CHAN_LOW_FREQUENCY_2:
      return kLfe;
    case AV_CHAN_TOP_SIDE_LEFT:
      return kTopSideLeft;
    case AV_CHAN_TOP_SIDE_RIGHT:
      return kTopSideRight;
    case AV_CHAN_BOTTOM_FRONT_CENTER:
      return kBottomCentre;
    case AV_CHAN_BOTTOM_FRONT_LEFT:
      return kBottomLeft;
    case AV_CHAN_BOTTOM_FRONT_RIGHT:
      return kBottomRight;
    default:
      return kNone;
  }
}

// The count of samples that are audio in iTunes's gapless record ("iTunSMPB": a zero, the
// priming, the padding and that count, in hexadecimal); -1 when there is none.
int64_t ITunesAudioSamples(const AVDictionary* metadata) {
  const AVDictionaryEntry* e = av_dict_get(metadata, "iTunSMPB", nullptr, 0);
  if (e == nullptr || e->value == nullptr) return -1;
  const char* p = e->value;
  int64_t field = -1;
  for (int i = 0; i < 4; ++i) {
    while (*p == ' ') ++p;
    char* end = nullptr;
    const long long v = std::strtoll(p, &end, 16);
    if (end == p || end - p > 16) return -1;
    field = v;
    p = end;
  }
  return field > 0 && field <= kMaxLengthFrames ? field : -1;
}

bool NamesSpeakers(const AVChannelLayout& layout) {
  return layout.order == AV_CHANNEL_ORDER_NATIVE || layout.order == AV_CHANNEL_ORDER_CUSTOM;
}

// The speakers of `layout` as the library hands them out: a WAVE speaker bit for each
// channel, the channels in ascending bit order. Fills `speakers` with the layout's channel
// for each output channel and returns the channel mask; 0 (and no speakers) when the layout
// names no speakers or more than WAVE has room for: the usual layout of the count, in the
// decoder's order.
uint32_t SpeakersOf(const AVChannelLayout& layout, std::vector<AVChannel>* speakers) {
  speakers->clear();
  if (!NamesSpeakers(layout) || layout.nb_channels < 1 || layout.nb_channels > kMaxChannels) {
    return 0;
  }
  AVChannel byBit[18];
  uint32_t mask = 0;
  for (int j = 0; j < layout.nb_channels; ++j) {
    const AVChannel c = av_channel_layout_channel_from_index(&layout, unsigned(j));
    const int* bits = WaveBitsFor(c);
    while (*bits >= 0 && (mask & (1u << *bits)) != 0) ++bits;
    if (*bits < 0) return 0;
    mask |= 1u << *bits;
    byBit[*bits] = c;
  }
  for (int bit = 0; bit < 18; ++bit) {
    if (mask & (1u << bit)) speakers->push_back(byBit[bit]);
  }
  return mask;
}

// Where each output channel comes from in a frame of `layout`: a source index, or -1 for
// silence. By speaker when the stream's first frame named its speakers (`speakers`, see
// SpeakersOf) and this one does too: a later frame with other speakers (AC-3 may change its
// layout mid-stream) gives each speaker of the stream what it has for it. Otherwise in the
// decoder's order.
std::vector<int> ChannelMap(const AVChannelLayout& layout, const std::vector<AVChannel>& speakers,
                            int channels) {
  std::vector<int> map(size_t(channels), -1);
  if (speakers.size() != size_t(channels) || !NamesSpeakers(layout)) {
    for (int i = 0; i < channels; ++i) map[size_t(i)] = i < layout.nb_channels ? i : -1;
    return map;
  }
  std::vector<bool> used(size_t(layout.nb_channels), false);
  for (int i = 0; i < channels; ++i) {
    // The speaker itself first, then the WAVE speakers it may stand for.
    const AVChannel speaker = speakers[size_t(i)];
    std::vector<AVChannel> wants = {speaker};
    for (const int* bit = WaveBitsFor(speaker); *bit >= 0; ++bit) wants.push_back(AVChannel(*bit));
    for (const AVChannel want : wants) {
      const int j = av_channel_layout_index_from_channel(&layout, want);
      if (j >= 0 && !used[size_t(j)]) {
        map[size_t(i)] = j;
        used[size_t(j)] = true;
        break;
      }
    }
  }
  return map;
}

}  // namespace

// Where a packet's output ends in the decode from the start: the sample frame after its
// last one. A packet is named by its place in the file and its timestamp (one place holds
// several packets in ASF).
struct PacketEnd {
  int64_t pos;
  int64_t pts;
  int64_t end;
};

bool Before(const PacketEnd& a, int64_t pos, int64_t pts) {
  return a.pos < pos || (a.pos == pos && a.pts < pts);
}

struct FfmpegStream::State {
  const FormatFamily* family = nullptr;
  std::unique_ptr<AvioSource> io;
  AVFormatContext* fmt = nullptr;
  AVCodecContext* dec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  AVRational timeBase{1, 1};
  bool haveFrame = false;  // `frame` holds samples not yet handed out
  int frameOffset = 0;     // of them, how many were
  bool draining = false;   // the demuxer has ended; the decoder gives what it still holds
  bool ended = false;
  // The source failed (a drive pulled, a file cut short while it plays): the stream is dead,
  // reads give nothing and seeks fail, and the contexts are never used again (a failed
  // rewind leaves them null).
  bool dead = false;
  int64_t startPts = AV_NOPTS_VALUE;
  std::vector<AVChannel> speakers;  // of the output channels, see SpeakersOf
  std::vector<int> channelMap;      // see ChannelMap
  AVChannelLayout mappedLayout{};   // the layout channelMap was made for
  int64_t leadIn = 0;               // decoder output before the stream's first true sample
  int64_t preroll = 0;              // see kLossyPreroll
  // The demuxer's timestamps are too coarse to say where a jump landed (Musepack's count
  // whole packets of frames, ASF's milliseconds): where no noted packet lies before the
  // target, seeks decode from the start.
  bool seekFromStart = false;
  // Raw streams (AC-3, ADTS) time each packet by a duration rounded to their time base, so a
  // timestamp counts packets exactly but samples only roughly: positions are taken as
  // packets times the samples each decodes to. 0 when the timestamps are read as they are.
  int64_t packetTicks = 0;
  int64_t packetSamples = 0;
  int64_t firstPacketPts = AV_NOPTS_VALUE;  // the stream's first packet, priming and all
  // Whether length_ is known to be where reading ends. When it is only the container's
  // estimate, reads go on to the decoder's true end and the length is settled there, or
  // the length pass settles it first. Read on other threads too (lengthIsEstimate).
  std::atomic<bool> lengthExact{false};
  // ASF and Musepack SV8: neither their timestamps nor a decoder starting afresh after a jump
  // (which gives nothing for its first packets) says where a jump landed. Instead, as
  // decoding goes, packets' exact ends are noted (in stream order from the start, one every
  // kNoteSpacing or so); a jump then goes to a noted packet, and the frames are counted
  // again from the end of the output of the first noted packet after it that gives
  // samples. A seek behind the furthest packet noted is a short decode from a jump; one past
  // it decodes on from there.
  bool indexing = false;
  std::vector<PacketEnd> packetEnds;
  bool counted = true;      // `received` is known: from the start, or since a noted packet
  int64_t received = 0;     // the decoder's own count at the end of the frames received
  bool packetSent = false;  // a packet of the stream went to the decoder since the last note
  int64_t sentPos = -1;
  int64_t sentPts = AV_NOPTS_VALUE;
  int64_t givenForSent = 0;  // sample frames the decoder gave since that packet went in

  ~State() {
    av_channel_layout_uninit(&mappedLayout);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&dec);
    avformat_close_input(&fmt);
  }
};

// The length pass's result, shared with its thread (which may outlive nothing: the stream
// waits for it when freed, at most a block's decoding).
struct FfmpegStream::Pass {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> length{-1};  // the exact length, once the pass has read to the end
  // ASF and Musepack SV8: the packets' ends the pass noted as it decoded from the start,
  // the same notes the stream itself would make; a seek takes them over, so that it jumps
  // where the pass has been rather than decoding on from the stream's furthest note.
  std::mutex notesMutex;
  std::vector<PacketEnd> notes;
};

FfmpegStream::FfmpegStream() : s_(std::make_unique<State>()) {}

FfmpegStream::~FfmpegStream() {
  if (passThread_.joinable()) {
    pass_->stop = true;
    passThread_.join();
  }
}

int64_t FfmpegStream::lengthFrames() const {
  const int64_t found = pass_ != nullptr ? pass_->length.load() : -1;
  return found >= 0 && !s_->lengthExact ? found : length_.load();
}

bool FfmpegStream::lengthIsEstimate() const {
  return !s_->lengthExact && (pass_ == nullptr || pass_->length.load() < 0);
}

// A second copy of the stream, opened on the same bytes, read to its end: the frames it
// gives are exactly what reading this one to the end gives. Runs on its own thread, with
// its own demuxer and decoder.
void FfmpegStream::RunLengthPass(std::shared_ptr<Pass> pass, std::shared_ptr<ByteSource> source,
                                 const FormatFamily* family) {
  try {
    std::unique_ptr<FfmpegStream> twin(new FfmpegStream());
    twin->isPass_ = true;
    if (!twin->init(std::move(source), *family)) return;
    std::vector<float> block(size_t(4096) * size_t(twin->channels_));
    const std::vector<PacketEnd>& noted = twin->s_->packetEnds;
    while (!pass->stop) {
      const size_t n = twin->read(block.data(), 4096);
      if (noted.size() > pass->notes.size()) {
        std::lock_guard<std::mutex> lock(pass->notesMutex);
        pass->notes.insert(pass->notes.end(), noted.begin() + ptrdiff_t(pass->notes.size()),
                           noted.end());
      }
      if (n == 0) break;
    }
    if (pass->stop || twin->s_->dead || !twin->s_->lengthExact) return;
    pass->length = twin->length_.load();
  } catch (...) {
    // No memory for the pass: the estimate stays until reading reaches the end.
  }
}

void FfmpegStream::startLengthPass(std::shared_ptr<ByteSource> source, const FormatFamily& family) {
  auto pass = std::make_shared<Pass>();
  try {
    passThread_ = std::thread(&FfmpegStream::RunLengthPass, pass, std::move(source), &family);
  } catch (...) {
    return;  // no thread to be had: the length is settled when reading reaches the end
  }
  pass_ = std::move(pass);
}

// On the reading thread: the pass's exact length replaces the estimate.
void FfmpegStream::takePassLength() {
  if (s_->lengthExact || pass_ == nullptr) return;
  const int64_t found = pass_->length.load();
  if (found < 0) return;
  length_ = found;
  s_->lengthExact = true;
}

std::unique_ptr<FfmpegStream> FfmpegStream::Open(std::shared_ptr<ByteSource> source,
                                                 const FormatFamily& family) {
  if (source == nullptr) return nullptr;
  std::unique_ptr<FfmpegStream> stream(new FfmpegStream());
  if (!stream->init(std::move(source), family)) return nullptr;
  return stream;
}

const char* FfmpegStream::codecName() const {
  return s_->dec != nullptr && s_->dec->codec != nullptr ? s_->dec->codec->name : "";
}

// Opens the container of `family` found in `source` and its first audio stream of the
// family's codecs. Fills `fmt` and `stream`; false when the source is not of the family.
static bool OpenContainer(AvioSource& io, const FormatFamily& family, AVFormatContext** fmt,
                          int* stream) {
  const AVInputFormat* probed = nullptr;
  if (av_probe_input_buffer2(io.context(), &probed, "", nullptr, 0, 0) < 0 || probed == nullptr ||
      !InList(family.demuxers, probed->name)) {
    return false;
  }
  *fmt = avformat_alloc_context();
  if (*fmt == nullptr) return false;
  (*fmt)->pb = io.context();
  (*fmt)->flags |= AVFMT_FLAG_CUSTOM_IO;
  if (avformat_open_input(fmt, "", probed, nullptr) < 0) return false;  // frees *fmt
  if (avformat_find_stream_info(*fmt, nullptr) < 0) return false;
  *stream = -1;
  for (unsigned i = 0; i < (*fmt)->nb_streams; ++i) {
    AVStream* st = (*fmt)->streams[i];
    if (*stream < 0 && st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO &&
        InList(family.codecs, st->codecpar->codec_id)) {
      *stream = int(i);
    } else {
      st->discard = AVDISCARD_ALL;  // cover pictures, chapters, other tracks
    }
  }
  return *stream >= 0;
}

bool FfmpegStream::init(std::shared_ptr<ByteSource> source, const FormatFamily& family) {
  State& s = *s_;
  s.family = &family;
  static const bool configured = [] {
    av_log_set_level(AV_LOG_QUIET);
    av_max_alloc(kMaxAllocation);
    return true;
  }();
  (void)configured;
  s.io = AvioSource::Make(source);
  if (s.io == nullptr || !OpenContainer(*s.io, family, &s.fmt, &s.stream)) return false;
  s.timeBase = s.fmt->streams[s.stream]->time_base;
  if (s.timeBase.num <= 0 || s.timeBase.den <= 0) return false;
  // Not Musepack SV7 ("mpc"): its decoder gives nothing for 32 frames after a jump, and no
  // SV7 file at hand is long enough to show a jump placed right.
  static const char* const kNoting[] = {"asf", "mpc8", nullptr};
  s.indexing = InList(kNoting, s.fmt->iformat->name);
  if (!openDecoder()) return false;

  // The first frame decides the output format: HE-AAC, for one, doubles the rate its
  // container states.
  if (!nextFrame()) return false;
  rate_ = s.frame->sample_rate;
  channels_ = s.frame->ch_layout.nb_channels;
  if (!IsPlausibleFormat(format())) return false;
  channelMask_ = SpeakersOf(s.frame->ch_layout, &s.speakers);
  s.startPts = s.frame->best_effort_timestamp;
  const AVCodecDescriptor* desc = avcodec_descriptor_get(s.dec->codec_id);
  if (desc == nullptr || (desc->props & AV_CODEC_PROP_LOSSLESS) == 0) s.preroll = kLossyPreroll;

  const int64_t firstPacketTicks = s.packetTicks;
  s.packetTicks = 0;
  AVStream* st = s.fmt->streams[s.stream];
  const char* demuxer = s.fmt->iformat->name;
  // What the container states, in sample frames: exact in some containers, an estimate from
  // the bit rate or a rounded play time in others; unknown past any real file's length.
  int64_t stated = st->duration != AV_NOPTS_VALUE && st->duration > 0
                       ? av_rescale_q(st->duration, s.timeBase, AVRational{1, rate_})
                       : -1;
  if (stated > kMaxLengthFrames) stated = -1;
  if (s.dec->codec_id == AV_CODEC_ID_MUSEPACK7 || s.dec->codec_id == AV_CODEC_ID_MUSEPACK8) {
    MusepackLength m = ReadMusepackLength(*s.io->source());
    s.leadIn = kMusepackDecoderDelay + m.leadingSilence;
    s.seekFromStart = true;
    length_ = m.samples >= 0 ? m.samples : stated;
    s.lengthExact = m.samples >= 0;
  } else if (std::strcmp(demuxer, "mov,mp4,m4a,3gp,3g2,mj2") == 0) {
    // The track's duration may count priming the decoder drops (no edit list, or one it
    // reads differently), and what the decoder gives may run on into the encoder's padding
    // that an edit list cuts off: the length is the shorter of the two, the end of the
    // last frame found by decoding it.
    const int firstSamples = s.frame->nb_samples;
    length_ = decodedEnd(stated);
    s.lengthExact = length_ >= 0;
    length_ = s.lengthExact ? std::min(length_.load(), stated) : stated;
    // Without an edit list, FFmpeg drops the priming iTunes records but plays the padding
    // after the audio; the record's count of audio samples ends the stream where it should.
    int64_t audio = ITunesAudioSamples(s.fmt->metadata);
    if (audio < 0) audio = ITunesAudioSamples(st->metadata);
    if (audio > 0 && (length_ < 0 || audio < length_)) {
      length_ = audio;
      s.lengthExact = true;
    }
    // Back to the first frame: the demuxer by a seek where it gives that frame again (the
    // sample table makes it exact) and a fresh decoder, else the file opened afresh, which
    // costs as much again.
    const int64_t first = s.firstPacketPts;
    bool back = first != AV_NOPTS_VALUE &&
                avformat_seek_file(s.fmt, s.stream, INT64_MIN, first, first, 0) >= 0;
    if (back) {
      avcodec_free_context(&s.dec);
      back = openDecoder();
      s.draining = false;
      s.ended = false;
      back = back && nextFrame() && s.frame->best_effort_timestamp == s.startPts &&
             s.frame->nb_samples == firstSamples;
    }
    if (!back && (!rewindToStart() || !nextFrame())) return false;
  } else if (std::strcmp(demuxer, "ape") == 0 || std::strcmp(demuxer, "tta") == 0) {
    // Exact, unless the file was cut short of what its header promises: then the frames
    // before the cut, and of the frame it cuts the part its bytes would hold, are the
    // estimate.
    length_ = stated;
    s.lengthExact = stated >= 0;
    const int entries = avformat_index_get_entries_count(st);
    const int64_t size = avio_size(s.io->context());
    for (int i = 0; i + 1 < entries; ++i) {
      const AVIndexEntry* e = avformat_index_get_entry(st, i);
      const AVIndexEntry* next = avformat_index_get_entry(st, i + 1);
      if (e != nullptr && next != nullptr && next->pos > size) {
        const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        const int64_t part = next->pos > e->pos ? av_rescale(next->timestamp - e->timestamp,
                                                             size - e->pos, next->pos - e->pos)
                                                : 0;
        length_ = av_rescale_q(e->timestamp + part - start, s.timeBase, AVRational{1, rate_});
        s.lengthExact = false;
        break;
      }
    }
  } else {
    // ADTS, AC-3 and ASF: the stated length is an estimate (a bit rate, a play time in
    // milliseconds); counting the packets would mean reading the whole file at opening.
    length_ = stated;
    s.lengthExact = false;
    if (s.indexing) {
      s.seekFromStart = true;  // when no noted packet lies before the target
      // A lossless decoder's predictors too start afresh after a jump.
      s.preroll = kLossyPreroll;
    }
    if (std::strcmp(demuxer, "asf") != 0 && firstPacketTicks > 0) {
      s.packetTicks = firstPacketTicks;
      s.packetSamples = s.frame->nb_samples;
    }
  }
  if (length_ > kMaxLengthFrames) {  // a header's claim no real file makes
    length_ = -1;
    s.lengthExact = false;
  }
  position_ = -s.leadIn;
  // Only an estimate: the exact length is found meanwhile, by a pass over a second copy.
  if (!s.lengthExact && !isPass_) startLengthPass(s.io->source(), family);
  return true;
}

bool FfmpegStream::openDecoder() {
  State& s = *s_;
  const AVCodecParameters* par = s.fmt->streams[s.stream]->codecpar;
  const AVCodec* codec = avcodec_find_decoder(par->codec_id);
  if (codec == nullptr) return false;
  s.dec = avcodec_alloc_context3(codec);
  if (s.packet == nullptr) s.packet = av_packet_alloc();
  if (s.frame == nullptr) s.frame = av_frame_alloc();
  if (s.dec == nullptr || s.packet == nullptr || s.frame == nullptr) return false;
  if (avcodec_parameters_to_context(s.dec, par) < 0) return false;
  s.dec->pkt_timebase = s.timeBase;
  s.dec->thread_count = 1;
  return avcodec_open2(s.dec, codec, nullptr) >= 0;
}

// Decodes the next frame with samples into s.frame. False at the end of the stream.
bool FfmpegStream::nextFrame() {
  State& s = *s_;
  s.haveFrame = false;
  s.frameOffset = 0;
  if (s.ended || s.dead) return false;
  int bad = 0;
  for (;;) {
    av_frame_unref(s.frame);
    int ret = avcodec_receive_frame(s.dec, s.frame);
    if (ret >= 0) {
      if (s.frame->nb_samples <= 0 || s.frame->extended_data == nullptr) continue;
      if (s.counted) s.received += s.frame->nb_samples;
      s.givenForSent += s.frame->nb_samples;
      s.haveFrame = true;
      return true;
    }
    if (ret == AVERROR_EOF || (ret == AVERROR(EAGAIN) && s.draining)) break;
    if (ret != AVERROR(EAGAIN)) {
      if (++bad > kMaxBadPacketsInARow) break;
    }
    // The decoder wants more input: what it gave for the packet before is all there is.
    if (s.indexing) notePacketDecoded();
    ret = av_read_frame(s.fmt, s.packet);
    if (ret < 0 && s.io->failed()) {
      s.dead = true;
      break;
    }
    if (ret < 0) {
      s.draining = true;
      avcodec_send_packet(s.dec, nullptr);
      continue;
    }
    if (s.packet->stream_index == s.stream) {
      if (s.startPts == AV_NOPTS_VALUE && s.firstPacketPts == AV_NOPTS_VALUE) {
        s.packetTicks = s.packet->duration;
        s.firstPacketPts = s.packet->pts;
      }
      ret = avcodec_send_packet(s.dec, s.packet);
      if (ret >= 0 && s.indexing) {
        s.packetSent = true;
        s.givenForSent = 0;
        s.sentPos = s.packet->pos;
        s.sentPts = s.packet->pts;
      }
      // A damaged packet is skipped; a long run of them ends the stream.
      if (ret < 0 && ret != AVERROR(EAGAIN) && ++bad > kMaxBadPacketsInARow) {
        av_packet_unref(s.packet);
        break;
      }
      if (ret >= 0) bad = 0;
    }
    av_packet_unref(s.packet);
  }
  s.ended = true;
  return false;
}

// Where the current frame starts, in sample frames from the stream's first; -1 unknown.
int64_t FfmpegStream::framePosition() const {
  const State& s = *s_;
  if (s.indexing) return s.counted ? s.received - s.frame->nb_samples : -1;
  int64_t pts = s.frame->best_effort_timestamp;
  if (pts == AV_NOPTS_VALUE || s.startPts == AV_NOPTS_VALUE) return -1;
  const int64_t ticks = pts - s.startPts;
  if (s.packetTicks > 0 && ticks % s.packetTicks == 0) {
    return ticks / s.packetTicks * s.packetSamples;
  }
  return av_rescale_q(ticks, s.timeBase, AVRational{1, rate_});
}

// Where the stream's last frame ends, in sample frames from its first, found by decoding
// its last two seconds or so; -1 when that fails. Leaves the demuxer and the decoder
// wherever they ended.
int64_t FfmpegStream::decodedEnd(int64_t stated) {
  State& s = *s_;
  if (stated < 0 || s.startPts == AV_NOPTS_VALUE) return -1;
  const int64_t back = std::max<int64_t>(0, stated - 2 * int64_t(rate_));
  int64_t end = -1;
  if (back > 0) {
    const int64_t ts = s.startPts + av_rescale_q(back, AVRational{1, rate_}, s.timeBase);
    if (avformat_seek_file(s.fmt, s.stream, INT64_MIN, ts, ts, 0) < 0) return -1;
    avcodec_flush_buffers(s.dec);
    s.haveFrame = false;
    s.draining = false;
    s.ended = false;
  } else {
    end = s.frame->nb_samples;  // the first frame, decoded already
  }
  while (nextFrame()) {
    const int64_t at = framePosition();
    if (at < 0) return -1;
    end = std::max(end, at + s.frame->nb_samples);
  }
  return end;
}

size_t FfmpegStream::read(float* out, size_t frames) {
  State& s = *s_;
  if (s.dead) return 0;
  takePassLength();
  size_t done = 0;
  while (done < frames) {
    if (s.lengthExact && position_ >= length_) break;
    if (!s.haveFrame && !nextFrame()) {
      if (s.dead) break;  // not the end: the source failed
      // The true end: from here on the length is what was read, whatever the container
      // stated (a cut file, an estimate).
      length_ = std::max<int64_t>(0, position_);
      s.lengthExact = true;
      break;
    }
    const AVFrame* f = s.frame;
    if (position_ < 0) {  // the decoder's delay: not part of the stream
      int skip = int(std::min<int64_t>(-position_, f->nb_samples - s.frameOffset));
      s.frameOffset += skip;
      position_ += skip;
      if (s.frameOffset >= f->nb_samples) s.haveFrame = false;
      continue;
    }
    if (s.channelMap.empty() || av_channel_layout_compare(&s.mappedLayout, &f->ch_layout) != 0) {
      s.channelMap = ChannelMap(f->ch_layout, s.speakers, channels_);
      av_channel_layout_uninit(&s.mappedLayout);
      av_channel_layout_copy(&s.mappedLayout, &f->ch_layout);
    }
    size_t n = std::min(size_t(f->nb_samples - s.frameOffset), frames - done);
    if (s.lengthExact) n = size_t(std::min<int64_t>(int64_t(n), length_ - position_));
    ConvertFrame(f, s.frameOffset, n, s.channelMap, out + done * size_t(channels_));
    s.frameOffset += int(n);
    if (s.frameOffset >= f->nb_samples) s.haveFrame = false;
    done += n;
    position_ += int64_t(n);
  }
  return done;
}

// Back to the first sample by opening the container and the decoder afresh: some
// demuxers cannot seek to their start exactly, and this way needs none of them to.
bool FfmpegStream::rewindToStart() {
  State& s = *s_;
  avcodec_free_context(&s.dec);
  avformat_close_input(&s.fmt);
  s.io = AvioSource::Make(s.io->source());
  int stream = -1;
  if (s.io == nullptr || !OpenContainer(*s.io, *s.family, &s.fmt, &stream) || stream != s.stream ||
      !openDecoder()) {
    s.dead = true;
    return false;
  }
  s.haveFrame = false;
  s.draining = false;
  s.ended = false;
  s.counted = true;
  s.received = 0;
  s.packetSent = false;
  position_ = -s.leadIn;
  return true;
}

// The decoder has given all it will for the packet sent last: its end is noted when the
// count is known, or the count taken from the note made of it before (after a jump).
void FfmpegStream::notePacketDecoded() {
  State& s = *s_;
  if (!s.packetSent) return;
  s.packetSent = false;
  std::vector<PacketEnd>& ends = s.packetEnds;
  // A decoder starting afresh gives nothing for its first packets, or drops the part of
  // a frame begun before: a packet that gave samples gave the end of its output, after a
  // jump as in the decode from the start.
  if (s.givenForSent == 0) return;
  if (s.counted) {
    if (ends.empty() || (Before(ends.back(), s.sentPos, s.sentPts) &&
                         s.received - ends.back().end >= kNoteSpacing)) {
      ends.push_back({s.sentPos, s.sentPts, s.received});
    }
    return;
  }
  auto it =
      std::lower_bound(ends.begin(), ends.end(), s.sentPos,
                       [&](const PacketEnd& e, int64_t pos) { return Before(e, pos, s.sentPts); });
  if (it != ends.end() && it->pos == s.sentPos && it->pts == s.sentPts) {
    s.received = it->end;
    s.counted = true;
  }
}

// Jumps to the noted packet `back` notes before the last one whose output ends a pre-roll
// before `inner` (the decoder's count), so that the frames are counted again from the end
// of a noted packet's output before the pre-roll. False when there is no such packet or
// the demuxer cannot jump: then from the start.
bool FfmpegStream::jumpBehind(int64_t inner, ptrdiff_t back) {
  State& s = *s_;
  const std::vector<PacketEnd>& ends = s.packetEnds;
  auto it = std::upper_bound(ends.begin(), ends.end(), inner - s.preroll,
                             [](int64_t at, const PacketEnd& e) { return at < e.end; });
  if (it - ends.begin() <= back) return false;
  const PacketEnd& from = *(it - 1 - back);
  if (from.pts == AV_NOPTS_VALUE ||
      avformat_seek_file(s.fmt, s.stream, INT64_MIN, from.pts, from.pts, 0) < 0) {
    return false;
  }
  avcodec_flush_buffers(s.dec);
  s.haveFrame = false;
  s.draining = false;
  s.ended = false;
  s.counted = false;
  s.packetSent = false;
  return true;
}

// Decodes on to `target` from where the decoder is, through frames not yet counted (after
// a jump); false when the count never resumes before the furthest packet noted or resumes
// past the target.
bool FfmpegStream::decodeOnTo(int64_t target) {
  State& s = *s_;
  const int64_t inner = target + s.leadIn;
  for (;;) {
    if (!s.haveFrame && !nextFrame()) {
      if (s.dead || !s.counted) return false;
      // The target lies at or past the end, which is now known exactly.
      length_ = std::max<int64_t>(0, s.received - s.leadIn);
      s.lengthExact = true;
      position_ = std::min(target, length_.load());
      return true;
    }
    const int64_t at = framePosition();
    if (at < 0) {
      // Landed past every packet noted: the jump cannot be placed.
      if (s.packetEnds.empty() || s.sentPos > s.packetEnds.back().pos) return false;
      s.haveFrame = false;
      continue;
    }
    if (at + s.frameOffset > inner) return false;
    if (at + s.frame->nb_samples > inner) {
      s.frameOffset = int(inner - at);
      position_ = target;
      return true;
    }
    s.haveFrame = false;
  }
}

bool FfmpegStream::seek(int64_t target) {
  State& s = *s_;
  if (s.dead) return false;
  takePassLength();
  if (target < 0) target = 0;
  // Clamped to the length once it is known; an estimate may fall short of the end.
  if (s.lengthExact && target > length_) target = length_;
  target = std::min(target, kMaxLengthFrames);
  // In the decoder's own count, which includes its delay.
  const int64_t inner = target + s.leadIn;
  if (s.indexing && pass_ != nullptr) {
    std::lock_guard<std::mutex> lock(pass_->notesMutex);
    if (pass_->notes.size() > s.packetEnds.size()) s.packetEnds = pass_->notes;
  }
  if (s.indexing) {
    // On from here when no noted packet lies nearer the target; else a jump.
    const int64_t here = position_ + s.leadIn;
    const bool ahead = s.counted && here <= inner;
    const bool nearer =
        !s.packetEnds.empty() && std::min(s.packetEnds.back().end, inner - s.preroll) > here;
    if (ahead && !nearer && decodeOnTo(target)) return true;
    // A decoder starting afresh gives nothing for its first packets: where the count
    // resumes only past the target, from further back.
    for (ptrdiff_t back = 0; !s.dead && jumpBehind(inner, back); back = back * 2 + 1) {
      if (decodeOnTo(target)) return true;
    }
    if (s.dead) return false;
  }
  int64_t margin = s.preroll;
  for (int attempt = 0; attempt <= kSeekRetries; ++attempt) {
    if (attempt == kSeekRetries) margin = inner;  // last try: from the very start
    const int64_t want = std::max<int64_t>(0, inner - margin);
    const int64_t ts = s.startPts + av_rescale_q(want, AVRational{1, rate_}, s.timeBase);
    bool sought = want > 0 && !s.seekFromStart &&
                  avformat_seek_file(s.fmt, s.stream, INT64_MIN, ts, ts, 0) >= 0;
    if (sought) {
      avcodec_flush_buffers(s.dec);
      s.haveFrame = false;
      s.draining = false;
      s.ended = false;
    } else if (!rewindToStart()) {
      return false;
    }
    // Decode up to the frame holding the target, and into it. After a jump the first
    // frame's timestamp says where it landed; from then on, and from the start, frames are
    // counted.
    int64_t at = sought ? -1 : 0;
    for (;;) {
      if (!nextFrame()) {
        if (s.dead) return false;
        if (at < 0) break;  // landed past the end: from further back
        // The target lies at or past the end, which is now known exactly.
        length_ = std::max<int64_t>(0, at - s.leadIn);
        s.lengthExact = true;
        position_ = std::min(target, length_.load());
        return true;
      }
      const int64_t framePos = at < 0 ? framePosition() : at;
      if (framePos < 0 || framePos > inner) break;  // no timestamps, or landed too late
      if (framePos + s.frame->nb_samples > inner) {
        s.frameOffset = int(inner - framePos);
        position_ = target;
        return true;
      }
      at = framePos + s.frame->nb_samples;
    }
    if (!sought) return false;
    margin = margin < rate_ ? rate_ : margin * 4;
  }
  return false;
}

std::unique_ptr<Decoder> OpenFfmpegDecoder(std::shared_ptr<ByteSource> source,
                                           const FormatFamily& family) {
  return FfmpegStream::Open(std::move(source), family);
}

}  // namespace audiolib::ffmpeg
