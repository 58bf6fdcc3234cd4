// Frame sizes and sample counts of every MPEG version and layer.
#include "audiolib/mpeg_header.h"

#include <gtest/gtest.h>

namespace {

using audiolib::MpegVersion;

TEST(MpegHeaderTest, ParsesEveryVersionAndLayer) {
  struct Case {
    uint8_t bytes[4];
    MpegVersion version;
    int layer, kbps, rate, channels, frameBytes, samples, sideInfo;
  };
  const Case cases[] = {
      {{0xFF, 0xFB, 0x90, 0x44}, MpegVersion::kMpeg1, 3, 128, 44100, 2, 417, 1152, 32},
      {{0xFF, 0xFB, 0x92, 0xC4}, MpegVersion::kMpeg1, 3, 128, 44100, 1, 418, 1152, 17},
      {{0xFF, 0xFA, 0xE4, 0x00}, MpegVersion::kMpeg1, 3, 320, 48000, 2, 960, 1152, 32},
      {{0xFF, 0xF3, 0x80, 0xC4}, MpegVersion::kMpeg2, 3, 64, 22050, 1, 208, 576, 9},
      {{0xFF, 0xE3, 0x28, 0xC4}, MpegVersion::kMpeg25, 3, 16, 8000, 1, 144, 576, 9},
      {{0xFF, 0xFD, 0xA4, 0x00}, MpegVersion::kMpeg1, 2, 192, 48000, 2, 576, 1152, 0},
      {{0xFF, 0xF5, 0x88, 0x00}, MpegVersion::kMpeg2, 2, 64, 16000, 2, 576, 1152, 0},
      {{0xFF, 0xFF, 0xB0, 0x00}, MpegVersion::kMpeg1, 1, 352, 44100, 2, 380, 384, 0},
      {{0xFF, 0xFF, 0xB2, 0x00}, MpegVersion::kMpeg1, 1, 352, 44100, 2, 384, 384, 0},
  };
  for (const Case& c : cases) {
    // Prints the case's four bytes with any failure, since one loop runs every case.
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.bytes, c.bytes + 4)));
    audiolib::MpegFrameHeader h;
    // A failed parse ends the test here, before the fields of an unfilled header are compared.
    ASSERT_TRUE(audiolib::ParseMpegFrameHeader(c.bytes, &h));
    EXPECT_EQ(h.version, c.version);
    EXPECT_EQ(h.layer, c.layer);
    EXPECT_EQ(h.bitrateKbps, c.kbps);
    EXPECT_EQ(h.sampleRate, c.rate);
    EXPECT_EQ(h.channels, c.channels);
    EXPECT_EQ(h.frameBytes, c.frameBytes);
    EXPECT_EQ(h.samplesPerFrame, c.samples);
    EXPECT_EQ(h.sideInfoBytes, c.sideInfo);
  }
}

TEST(MpegHeaderTest, RejectsReservedAndFreeFormat) {
  const uint8_t bad[][4] = {
      {0xFF, 0xEB, 0x90, 0x44},  // reserved version
      {0xFF, 0xF9, 0x90, 0x44},  // reserved layer (also FLAC's frame sync)
      {0xFF, 0xFB, 0x00, 0x44},  // free format
      {0xFF, 0xFB, 0xF0, 0x44},  // bitrate index 15
      {0xFF, 0xFB, 0x9C, 0x44},  // reserved rate
      {0xFF, 0x7B, 0x90, 0x44},  // no sync
      {0xFE, 0xFB, 0x90, 0x44},
  };
  for (const auto& b : bad) {
    audiolib::MpegFrameHeader h;
    EXPECT_FALSE(audiolib::ParseMpegFrameHeader(b, &h));
  }
}

}  // namespace
