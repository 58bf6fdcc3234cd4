#include "audiolib/wavpack/wavpack_stream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <wavpack/wavpack.h>

namespace audiolib::wavpack {
namespace {
constexpr size_t kChunkFrames = 4096;
}  // namespace

// The library's stream reader over a ByteSource, with its one byte of push-back.
struct WavpackStream::Reader {
  std::shared_ptr<ByteSource> source;
  int64_t position = 0;
  int pushed = -1;
  // A read inside the source's size gave nothing: the source failed (a drive pulled, a
  // file cut short while it plays), and the stream is dead.
  bool failed = false;

  static Reader* Of(void* id) { return static_cast<Reader*>(id); }
  static int32_t Read(void* id, void* data, int32_t bcount) {
    Reader* r = Of(id);
    if (bcount <= 0) return 0;
    auto* out = static_cast<uint8_t*>(data);
    int32_t done = 0;
    if (r->pushed >= 0) {
      out[done++] = uint8_t(r->pushed);
      r->pushed = -1;
      ++r->position;
    }
    size_t got = r->source->readAt(r->position, out + done, size_t(bcount - done));
    if (got == 0 && done < bcount && r->position < r->source->size()) r->failed = true;
    got = std::min(got, size_t(bcount - done));
    r->position += int64_t(got);
    return done + int32_t(got);
  }
  static int64_t GetPos(void* id) { return Of(id)->position; }
  static int SetPosAbs(void* id, int64_t pos) {
    Reader* r = Of(id);
    if (pos < 0) return -1;
    r->position = pos;
    r->pushed = -1;
    return 0;
  }
  static int SetPosRel(void* id, int64_t delta, int mode) {
    Reader* r = Of(id);
    int64_t base = mode == SEEK_SET ? 0 : mode == SEEK_CUR ? r->position : r->source->size();
    return SetPosAbs(id, base + delta);
  }
  static int PushBack(void* id, int c) {
    Reader* r = Of(id);
    if (r->pushed >= 0 || r->position == 0) return EOF;
    r->pushed = c & 0xff;
    --r->position;
    return c;
  }
  static int64_t GetLength(void* id) { return Of(id)->source->size(); }
  static int CanSeek(void*) { return 1; }
  static WavpackStreamReader64* Table() {
    static WavpackStreamReader64 table = {&Read,     nullptr,    &GetPos,  &SetPosAbs, &SetPosRel,
                                          &PushBack, &GetLength, &CanSeek, nullptr,    nullptr};
    return &table;
  }
};

namespace {
WavpackContext* Ctx(void* c) { return static_cast<WavpackContext*>(c); }
}  // namespace

std::unique_ptr<WavpackStream> WavpackStream::Open(std::shared_ptr<ByteSource> source) {
  if (source == nullptr) return nullptr;
  std::unique_ptr<WavpackStream> s(new WavpackStream());
  s->reader_ = std::make_unique<Reader>();
  s->reader_->source = std::move(source);
  if (!s->openContext()) return nullptr;
  WavpackContext* c = Ctx(s->context_);
  s->rate_ = int(WavpackGetSampleRate(c));
  s->channels_ = WavpackGetNumChannels(c);
  s->float_ = (WavpackGetMode(c) & MODE_FLOAT) != 0;
  const int bytes = WavpackGetBytesPerSample(c);
  if (!IsPlausibleFormat(s->format()) || bytes < 1 || bytes > 4) return nullptr;
  // The channels come in the order of their speaker bits; a file with channels beyond the
  // ones its mask names plays them as the usual layout of the count.
  const auto mask = uint32_t(WavpackGetChannelMask(c));
  if (mask < (1u << 18) && __builtin_popcount(mask) == s->channels_) s->channelMask_ = mask;
  // Integer samples come right-justified in the width of their bytes.
  s->scale_ = float(1.0 / double(int64_t(1) << (8 * bytes - 1)));
  s->length_ = WavpackGetNumSamples64(c);
  if (s->length_ < 0) s->length_ = -1;
  s->buffer_.resize(kChunkFrames * size_t(s->channels_));
  return s;
}

WavpackStream::~WavpackStream() { closeContext(); }

bool WavpackStream::openContext() {
  char error[80] = {};
  reader_->position = 0;
  reader_->pushed = -1;
  context_ = WavpackOpenFileInputEx64(Reader::Table(), reader_.get(), nullptr, error,
                                      OPEN_NORMALIZE | OPEN_DSD_AS_PCM, 0);
  return context_ != nullptr;
}

void WavpackStream::closeContext() {
  if (context_ != nullptr) WavpackCloseFile(Ctx(context_));
  context_ = nullptr;
}

size_t WavpackStream::read(float* out, size_t frames) {
  size_t done = 0;
  while (done < frames && context_ != nullptr && !reader_->failed) {
    size_t want = std::min(frames - done, kChunkFrames);
    if (length_ >= 0) want = size_t(std::min<int64_t>(int64_t(want), length_ - position_));
    if (want == 0) break;
    const uint32_t got = WavpackUnpackSamples(Ctx(context_), buffer_.data(), uint32_t(want));
    // What the library decoded from a block it could not read whole is not the stream's.
    if (got == 0 || reader_->failed) break;
    const size_t n = std::min<size_t>(got, want) * size_t(channels_);
    float* o = out + done * size_t(channels_);
    for (size_t i = 0; i < n; ++i) {
      float v;
      if (float_) {
        std::memcpy(&v, &buffer_[i], sizeof v);
        v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : (v == v ? v : 0.0f));
      } else {
        v = float(buffer_[i]) * scale_;
        v = v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
      }
      o[i] = v;
    }
    done += n / size_t(channels_);
    position_ += int64_t(n / size_t(channels_));
  }
  return done;
}

bool WavpackStream::seek(int64_t frame) {
  if (reader_->failed) return false;
  if (frame < 0) frame = 0;
  if (length_ >= 0 && frame >= length_) {  // reads end here; the next seek is absolute
    position_ = length_;
    return context_ != nullptr;
  }
  if (context_ != nullptr && WavpackSeekSample64(Ctx(context_), frame) && !reader_->failed) {
    position_ = frame;
    return true;
  }
  // A failed seek leaves the library's context unusable: open afresh and walk to the place.
  closeContext();
  if (reader_->failed || !openContext()) return false;
  position_ = 0;
  std::vector<float> skip(kChunkFrames * size_t(channels_));
  while (position_ < frame &&
         read(skip.data(), size_t(std::min<int64_t>(kChunkFrames, frame - position_))) > 0) {
  }
  return !reader_->failed;
}

std::unique_ptr<Decoder> OpenWavpackDecoder(std::shared_ptr<ByteSource> source) {
  return WavpackStream::Open(std::move(source));
}

}  // namespace audiolib::wavpack
