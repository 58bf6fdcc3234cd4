#include "audiolib/vorbis_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "audiolib/byte_sources.h"
#include "audiolib/ogg_packets.h"
#include "audiolib/pcm_decoder.h"
#include "audiolib/stb_vorbis_config.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace audiolib {
namespace {

// stb_vorbis takes all its memory from one block we give it, so what a file's headers
// ask for is bounded. Ordinary files need a few hundred KiB; the larger size is tried
// only when the smaller one runs out.
constexpr int kWorkspaceSizes[] = {1 << 20, 16 << 20};
// Comment headers may carry cover art; this is more than any stb_vorbis would accept.
constexpr size_t kMaxCommentPacketBytes = 16 << 20;

class VorbisDecoder : public Decoder {
 public:
  VorbisDecoder(std::shared_ptr<ByteSource> source, std::vector<uint8_t> copy,
                std::unique_ptr<char[]> workspace, stb_vorbis* vorbis)
      : source_(std::move(source)),
        copy_(std::move(copy)),
        workspace_(std::move(workspace)),
        vorbis_(vorbis) {
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
    format_ = {int(info.sample_rate), info.channels};
    const unsigned length = stb_vorbis_stream_length_in_samples(vorbis_);
    length_ = length > 0 ? int64_t(length) : -1;
  }
  ~VorbisDecoder() override { stb_vorbis_close(vorbis_); }

  StreamFormat format() const override { return format_; }
  int64_t lengthFrames() const override { return length_; }

  size_t read(float* out, size_t frames) override {
    if (atEnd_) return 0;
    if (length_ >= 0) frames = size_t(std::min<int64_t>(int64_t(frames), length_ - position_));
    size_t done = 0;
    while (done < frames) {
      const int chunk = int(std::min<size_t>(frames - done, 1 << 16));
      const int got = stb_vorbis_get_samples_float_interleaved(
          vorbis_, format_.channels, out + done * format_.channels, chunk * format_.channels);
      if (got <= 0) {
        atEnd_ = true;
        break;
      }
      done += size_t(got);
    }
    // Decoded Vorbis can overshoot full scale a little; damage can give anything.
    for (size_t i = 0; i < done * format_.channels; ++i) {
      float& v = out[i];
      v = v >= -1.0f ? (v <= 1.0f ? v : 1.0f) : (v != v ? 0.0f : -1.0f);
    }
    position_ += int64_t(done);
    return done;
  }

  bool seek(int64_t frame) override {
    frame = std::max<int64_t>(frame, 0);
    if (length_ >= 0 && frame >= length_) {
      position_ = length_;
      atEnd_ = true;
      return true;
    }
    if (frame > 0xFFFFFFFFll || !stb_vorbis_seek(vorbis_, unsigned(frame))) return false;
    position_ = frame;
    atEnd_ = false;
    return true;
  }

 private:
  std::shared_ptr<ByteSource> source_;  // keeps borrowed bytes' owner alive
  std::vector<uint8_t> copy_;           // the file's bytes when the source is not in memory
  std::unique_ptr<char[]> workspace_;   // all of stb_vorbis's memory
  stb_vorbis* vorbis_;
  StreamFormat format_;
  int64_t length_ = -1;
  int64_t position_ = 0;
  bool atEnd_ = false;
};

}  // namespace

std::unique_ptr<Decoder> OpenVorbisDecoder(std::shared_ptr<ByteSource> source) {
  if (!source) return nullptr;
  const int64_t size = source->size();
  uint8_t magic[4];
  if (size > kMaxVorbisFileBytes || !ReadExact(*source, 0, magic, 4) ||
      std::memcmp(magic, "OggS", 4) != 0) {
    return nullptr;
  }
  std::vector<uint8_t> copy;
  const uint8_t* bytes = source->contiguousBytes();
  if (bytes == nullptr) {
    copy.resize(size_t(size));
    if (!ReadExact(*source, 0, copy.data(), copy.size())) return nullptr;
    bytes = copy.data();
  }
  // stb_vorbis trusts the lengths in the comment header; check them first.
  const auto headers = FirstOggPackets(bytes, size_t(size), 2, kMaxCommentPacketBytes);
  if (headers.size() < 2 || !IsSoundVorbisCommentPacket(headers[1])) return nullptr;
  for (int workspaceBytes : kWorkspaceSizes) {
    // Not zeroed: stb_vorbis initialises what it takes.
    std::unique_ptr<char[]> workspace(new char[size_t(workspaceBytes)]);
    stb_vorbis_alloc alloc{workspace.get(), workspaceBytes};
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_memory(bytes, int(size), &error, &alloc);
    if (v == nullptr) {
      if (error == VORBIS_outofmem) continue;
      return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.channels > 8 || !IsPlayableSampleRate(info.sample_rate)) {
      stb_vorbis_close(v);
      return nullptr;
    }
    return std::make_unique<VorbisDecoder>(std::move(source), std::move(copy), std::move(workspace),
                                           v);
  }
  return nullptr;
}

}  // namespace audiolib
