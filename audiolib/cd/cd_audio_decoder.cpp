/*
 * Turns a CD track into a Decoder. OpenCdaTrack parses the .cda bytes, opens a drive through the
 * given opener and test-reads the first sector; MakeCdAudioDecoder then checks the track's bounds.
 * Each read fetches up to kCdSectorsPerRead sectors into a cached block and converts their 16-bit
 * little-endian stereo to floats. A failed fetch stops all reading until the next seek.
 */
#include "audiolib/cd/cd_audio_decoder.h"

#include <algorithm>
#include <vector>

namespace audiolib {
namespace {

class CdAudioDecoder : public Decoder {
 public:
  CdAudioDecoder(const CdaTrack& track, std::unique_ptr<CdSectorReader> reader)
      : track_(track), reader_(std::move(reader)), block_(kCdSectorsPerRead * kCdSectorBytes) {}

  StreamFormat format() const override { return {kCdSampleRate, 2}; }
  int64_t lengthFrames() const override { return int64_t(track_.sectors) * kCdFramesPerSector; }

  size_t read(float* out, size_t frames) override {
    size_t done = 0;
    while (done < frames && !failed_) {
      const int64_t sector = position_ / kCdFramesPerSector;
      if (sector >= int64_t(track_.sectors)) break;
      // A fetch happens only when the position leaves the cached block. blockFirst_ starts at -1,
      // so the first read always fetches.
      if (sector < blockFirst_ || sector >= blockFirst_ + blockSectors_) {
        const uint32_t count =
            std::min<uint32_t>(kCdSectorsPerRead, track_.sectors - uint32_t(sector));
        if (!reader_->read(track_.firstSector + uint32_t(sector), count, block_.data())) {
          failed_ = true;
          break;
        }
        blockFirst_ = sector;
        blockSectors_ = count;
      }
      const int64_t blockEnd = (blockFirst_ + blockSectors_) * kCdFramesPerSector;
      const size_t n = size_t(std::min<int64_t>(int64_t(frames - done), blockEnd - position_));
      // A frame is 4 bytes (two 16-bit channels), so the byte offset is the frames into the block
      // times 4.
      const uint8_t* p = block_.data() + (position_ - blockFirst_ * kCdFramesPerSector) * 4;
      for (size_t i = 0; i < 2 * n; ++i, p += 2)
        out[2 * done + i] = float(int16_t(uint16_t(p[0] | (p[1] << 8)))) * (1.0f / 32768.0f);
      done += n;
      position_ += int64_t(n);
    }
    return done;
  }

  bool seek(int64_t frame) override {
    position_ = std::clamp<int64_t>(frame, 0, lengthFrames());
    // Clearing the failure lets the next read try the drive again. A seek to the length leaves
    // read() returning 0.
    failed_ = false;
    return true;
  }

 private:
  const CdaTrack track_;
  std::unique_ptr<CdSectorReader> reader_;
  std::vector<uint8_t> block_;  // sectors as read
  int64_t blockFirst_ = -1;     // track-relative sector of block_[0]
  int64_t blockSectors_ = 0;
  int64_t position_ = 0;  // next sample frame
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<Decoder> OpenCdaTrack(ByteSource& source, CdDriveOpener openDrive) {
  // A .cda file is 44 bytes; anything much larger is something else.
  uint8_t bytes[64];
  const int64_t size = source.size();
  // The whole file must fit the 64-byte buffer, and a short read is refused.
  if (openDrive == nullptr || size < 44 || size > int64_t(sizeof bytes) ||
      source.readAt(0, bytes, size_t(size)) != size_t(size)) {
    return nullptr;
  }
  CdaTrack track;
  if (!ParseCdaFile(bytes, size_t(size), &track)) return nullptr;
  std::unique_ptr<CdSectorReader> reader = openDrive(track);
  std::vector<uint8_t> sector(kCdSectorBytes);
  // The test read makes a drive that holds the disc but cannot return its sectors fail at opening
  // rather than at the first read.
  if (!reader || !reader->read(track.firstSector, 1, sector.data())) return nullptr;
  return MakeCdAudioDecoder(track, std::move(reader));
}

std::unique_ptr<Decoder> MakeCdAudioDecoder(const CdaTrack& track,
                                            std::unique_ptr<CdSectorReader> reader) {
  if (!reader || track.sectors == 0 || track.sectors > kMaxCdSectors) return nullptr;
  return std::make_unique<CdAudioDecoder>(track, std::move(reader));
}

}  // namespace audiolib
