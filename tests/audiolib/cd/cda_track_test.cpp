// CD audio tracks natively under the sanitizers: the .cda shortcut files, and the track
// decoder over a disc held in memory (no drive can be tested here; the Windows test checks
// the refusal when no drive holds the disc).
#include <gtest/gtest.h>

#include <map>

#include "audiolib/byte_sources.h"
#include "audiolib/cd/cd_audio_decoder.h"
#include "tests/audiolib/cd/cda_builder.h"

namespace audiolib {
namespace {

using cdtest::CdaFile;

TEST(CdaFile, ParsesTheTrackAndRefusesWhatNoDiscHolds) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
  };
  // The form tag at byte 8 becomes WAVE, so only the form is wrong.
  std::vector<uint8_t> waveForm = CdaFile(3, 0x1234ABCD, 45000, 22050);
  std::copy_n("WAVE", 4, waveForm.begin() + 8);
  std::vector<uint8_t> shortFmt = CdaFile(3, 1, 0, 75);
  // The fmt chunk's length at byte 16 drops from 24 to 16.
  shortFmt[16] = 16;
  std::vector<uint8_t> cut = CdaFile(3, 1, 0, 75);
  // 43 bytes, one short of a .cda file.
  cut.pop_back();
  // The rows probe the limits: track numbers 1 to 99, at least one sector, and the start plus the
  // sectors within kMaxCdSectors. Track 99 ending exactly at the last sector is accepted; a start
  // of 0xFFFFFFF0 plus 100 sectors, which would wrap a 32-bit sum, is refused.
  const Case cases[] = {
      {"track 3", CdaFile(3, 0x1234ABCD, 45000, 22050), true},
      {"track 99 ending at the last sector", CdaFile(99, 1, kMaxCdSectors - 75, 75), true},
      {"not CDDA", waveForm, false},
      {"format chunk too short", shortFmt, false},
      {"cut short", cut, false},
      {"track 0", CdaFile(0, 1, 0, 75), false},
      {"track 100", CdaFile(100, 1, 0, 75), false},
      {"no sectors", CdaFile(1, 1, 0, 0), false},
      {"longer than any disc", CdaFile(1, 1, 0, kMaxCdSectors + 1), false},
      {"ending past any disc", CdaFile(1, 1, kMaxCdSectors - 10, 11), false},
      {"start near 2^32", CdaFile(1, 1, 0xFFFFFFF0u, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CdaTrack t;
    ASSERT_EQ(ParseCdaFile(c.bytes.data(), c.bytes.size(), &t), c.ok);
    if (c.ok) {
      // The number is compared with byte 22, and the serial with bytes 24 to 27 read
      // little-endian.
      EXPECT_EQ(t.number, c.bytes[22]);
      EXPECT_EQ(t.volumeSerial,
                c.bytes[24] | c.bytes[25] << 8 | c.bytes[26] << 16 | uint32_t(c.bytes[27]) << 24);
    }
  }
  // One file checked field by field, the start sector and sector count included.
  CdaTrack t;
  const auto three = CdaFile(3, 0x1234ABCD, 45000, 22050);
  ASSERT_TRUE(ParseCdaFile(three.data(), three.size(), &t));
  EXPECT_EQ(t.number, 3);
  EXPECT_EQ(t.volumeSerial, 0x1234ABCDu);
  EXPECT_EQ(t.firstSector, 45000u);
  EXPECT_EQ(t.sectors, 22050u);
}

// The sample of a disc at absolute frame `f`, channel `c`: every frame different.
int16_t DiscSample(int64_t f, int c) { return int16_t(uint16_t((f * 7 + c * 12345) & 0xFFFF)); }

// A disc in memory: every sector readable except those listed.
class MemoryDisc : public CdSectorReader {
 public:
  // Every sector in `bad` fails to read; `reads`, when given, counts each call to read.
  explicit MemoryDisc(std::map<uint32_t, bool> bad = {}, int* reads = nullptr)
      : bad_(std::move(bad)), reads_(reads) {}
  // Fails the whole call, writing nothing, if any sector in the range is bad; otherwise writes
  // kCdFramesPerSector stereo frames per sector as 16-bit little-endian pairs, each the DiscSample
  // of its absolute frame.
  bool read(uint32_t first, uint32_t count, uint8_t* out) override {
    if (reads_) ++*reads_;
    for (uint32_t s = first; s < first + count; ++s)
      if (bad_.count(s)) return false;
    for (int64_t f = int64_t(first) * kCdFramesPerSector;
         f < int64_t(first + count) * kCdFramesPerSector; ++f) {
      for (int c = 0; c < 2; ++c) {
        const uint16_t v = uint16_t(DiscSample(f, c));
        *out++ = uint8_t(v & 0xFF);
        *out++ = uint8_t(v >> 8);
      }
    }
    return true;
  }

 private:
  std::map<uint32_t, bool> bad_;
  int* reads_;
};

TEST(CdAudioDecoder, PlaysEverySampleOfTheTrackAndSeeksToTheFrame) {
  // Track 5 from sector 1000 for 200 sectors: at 588 frames a sector, 117600 frames from disc
  // frame 588000.
  const CdaTrack track{5, 1, 1000, 200};
  auto d = MakeCdAudioDecoder(track, std::make_unique<MemoryDisc>());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->format().sampleRate, 44100);
  EXPECT_EQ(d->format().channels, 2);
  ASSERT_EQ(d->lengthFrames(), 200 * 588);
  std::vector<float> buf(2 * 1000);
  int64_t at = 0;
  // The block size cycles 777, 778, 779 with the position, so reads end at varied points inside
  // sectors.
  for (size_t n; (n = d->read(buf.data(), 777 + at % 3)) > 0; at += int64_t(n)) {
    for (size_t i = 0; i < n; ++i)
      for (int c = 0; c < 2; ++c)
        ASSERT_EQ(buf[2 * i + c] * 32768.0f, DiscSample(1000 * 588 + at + int64_t(i), c))
            << at + int64_t(i);
  }
  EXPECT_EQ(at, 200 * 588);
  // Each seek must land on its exact frame: mid-track, the start, and three frames before the end.
  for (int64_t to : {int64_t(12345), int64_t(0), int64_t(200 * 588 - 3)}) {
    ASSERT_TRUE(d->seek(to));
    ASSERT_GT(d->read(buf.data(), 2), 0u);
    EXPECT_EQ(buf[0] * 32768.0f, DiscSample(1000 * 588 + to, 0)) << to;
  }
  // A seek far past the end succeeds, and reads after it give nothing.
  ASSERT_TRUE(d->seek(int64_t(1) << 40));
  EXPECT_EQ(d->read(buf.data(), 10), 0u);
}

TEST(CdAudioDecoder, AnUnreadableSectorEndsThePlayThere) {
  int reads = 0;
  auto d = MakeCdAudioDecoder(
      CdaTrack{1, 1, 0, 100},
      std::make_unique<MemoryDisc>(std::map<uint32_t, bool>{{60, true}}, &reads));
  ASSERT_NE(d, nullptr);
  std::vector<float> buf(2 * 4096);
  int64_t total = 0;
  for (size_t n; (n = d->read(buf.data(), 4096)) > 0;) total += int64_t(n);
  // 54 × 588 = 31752 frames: sectors 54 to 59 are lost along with sector 60.
  EXPECT_EQ(total, 54 * 588);  // the blocks before the one holding sector 60
  const int before = reads;
  EXPECT_EQ(d->read(buf.data(), 4096), 0u) << "stays at the end";
  // The count of disc reads must not grow: once ended, read goes back to the disc no more.
  EXPECT_EQ(reads, before);
  // A seek past the damage plays on.
  ASSERT_TRUE(d->seek(81 * 588));
  EXPECT_GT(d->read(buf.data(), 4096), 0u);
}

// Three drive openers: no drive at all, a drive whose disc cannot read sector 45000 where the
// track starts, and a drive holding the disc.
std::unique_ptr<CdSectorReader> NoDrive(const CdaTrack&) { return nullptr; }
std::unique_ptr<CdSectorReader> EmptyDrive(const CdaTrack&) {
  return std::make_unique<MemoryDisc>(std::map<uint32_t, bool>{{45000, true}});
}
std::unique_ptr<CdSectorReader> DiscInDrive(const CdaTrack&) {
  return std::make_unique<MemoryDisc>();
}

TEST(CdaTrack, OpensOnlyWhenADriveHoldsTheDisc) {
  const auto cda = CdaFile(3, 0x1234ABCD, 45000, 22050);
  auto open = [&](const std::vector<uint8_t>& bytes, CdDriveOpener drive) {
    auto source = CopyMemorySource(bytes.data(), bytes.size());
    return OpenCdaTrack(*source, drive);
  };
  EXPECT_EQ(open(cda, &NoDrive), nullptr);
  EXPECT_EQ(open(cda, &EmptyDrive), nullptr);
  auto d = open(cda, &DiscInDrive);
  ASSERT_NE(d, nullptr);
  // 22050 sectors × 588 frames a sector.
  EXPECT_EQ(d->lengthFrames(), 22050 * 588);
  std::vector<uint8_t> padded = cda;
  // Padded to 100 bytes, so the exact size of a .cda no longer holds.
  padded.resize(100, 0);
  EXPECT_EQ(open(padded, &DiscInDrive), nullptr) << "a larger file is no .cda";
  EXPECT_EQ(open({}, &DiscInDrive), nullptr);
}

}  // namespace
}  // namespace audiolib
