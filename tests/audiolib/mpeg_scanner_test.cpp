// The MPEG frame scanner on lame's files (frame counts, gapless length against lame's own
// decoder, tags) and on hand-made streams for the layouts encoders do not write.
#include "audiolib/mpeg_scanner.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "audiolib/byte_sources.h"
#include "audiolib/wav_decoder.h"
#include "tests/audiolib/decoder_test_support.h"
#include "tests/audiolib/mpeg_builder.h"

namespace audiolib_test {
namespace {

using audiolib::MpegInfoTag;
using audiolib::MpegScan;

// MpegScan::Scan returns null when it finds no stream, and the hand-made cases below count on that
// to mark files that must not open.
std::unique_ptr<MpegScan> ScanBytes(const Bytes& b) {
  auto source = audiolib::CopyMemorySource(b.data(), b.size());
  return MpegScan::Scan(*source);
}

// A file that will not open gives null, just as an unscannable one does, so callers need only one
// assertion.
std::unique_ptr<MpegScan> ScanFile(const std::string& path) {
  auto source = audiolib::OpenFileSource(path.c_str());
  return source ? MpegScan::Scan(*source) : nullptr;
}

// Frames follow each other with nothing between them.
void ExpectContiguous(const MpegScan& scan) {
  const auto& f = scan.frames();
  // Each frame must start exactly where the previous one ends; the assertion stops the check at
  // the first gap.
  for (size_t i = 1; i < f.size(); ++i)
    ASSERT_EQ(f[i].offset, f[i - 1].offset + f[i - 1].size) << "frame " << i;
}

struct LameCase {
  const char* name;
  const char* options;  // lame options
  int rate;
  int channels;
  // id3v2 is checked as audioStart > 0. The info frame, when present, sits at audioStart, so only
  // a leading tag moves audioStart off zero.
  bool lameTag, id3v1, id3v2;
};

// Both -t cases and the 32 kbps MPEG-2 case have no lame tag, so they take the untagged branch
// below, where nothing is trimmed.
const LameCase kLameCases[] = {
    {"cbr128", "-b 128", 44100, 2, true, false, false},
    {"vbr_v2", "-V 2", 44100, 2, true, false, false},
    {"cbr_id3v2", "-b 128 --id3v2-only --tt LyrafenTitle --pad-id3v2-size 3000", 44100, 2, true,
     false, true},
    {"vbr_id3v1", "-V 4 --id3v1-only --tt LyrafenTitle", 44100, 2, true, true, false},
    {"vbr_both_tags", "-V 6 --add-id3v2 --tt LyrafenTitle", 44100, 2, true, true, true},
    // Frames of MPEG-2 and 2.5 need 64 and 32 kbps to hold lame's tag.
    {"mpeg2_mono", "-m m --resample 22.05 -b 64", 22050, 1, true, false, false},
    {"mpeg25_mono", "-m m --resample 8 -b 32", 8000, 1, true, false, false},
    {"mpeg2_low_rate_untagged", "-m m --resample 22.05 -b 32", 22050, 1, false, false, false},
    {"cbr_untagged", "-t -b 128 --id3v1-only --tt LyrafenTitle", 44100, 2, false, true, false},
};

class LameScanTest : public ::testing::TestWithParam<LameCase> {};

TEST_P(LameScanTest, FramesLengthAndTags) {
  const LameCase& c = GetParam();
  const std::string wav =
      MakeFixture("mpeg_source.wav", "sox -n -r 44100 -c 2 -b 16 {out} synth 5 sine 1000");
  const std::string mp3 =
      MakeFixture(std::string("mpeg_") + c.name + ".mp3",
                  std::string("lame --quiet ") + c.options + " '" + wav + "' {out}");
  auto scan = ScanFile(mp3);
  ASSERT_NE(scan, nullptr);
  const auto& info = scan->info();
  EXPECT_EQ(info.sampleRate, c.rate);
  EXPECT_EQ(info.channels, c.channels);
  EXPECT_EQ(info.first.layer, 3);
  EXPECT_EQ(info.hasLameTag, c.lameTag);
  EXPECT_EQ(info.tags.hasId3v1, c.id3v1);
  EXPECT_EQ(info.audioStart > 0, c.id3v2);
  ExpectContiguous(*scan);
  // Audio starts after the tags, and after the info frame when there is one.
  if (info.infoFrameOffset >= 0) {
    EXPECT_EQ(info.infoFrameOffset, info.audioStart);
    EXPECT_GT(scan->frames().front().offset, info.audioStart);
  } else {
    EXPECT_EQ(scan->frames().front().offset, info.audioStart);
  }
  if (c.id3v1) {
    ASSERT_NE(scan->id3v1(), nullptr);
    // An ID3v1 tag starts with "TAG" and then the title, so the title is read from offset 3; 12 is
    // the length of the title given to lame.
    EXPECT_EQ(std::string(scan->id3v1() + 3, 12), "LyrafenTitle");
  } else {
    EXPECT_EQ(scan->id3v1(), nullptr);
  }
  // The frames reach the end of the audio exactly: nothing lost, no tag taken for audio.
  const auto& last = scan->frames().back();
  EXPECT_EQ(last.offset + last.size, info.tags.audioEnd);

  const int64_t fiveSeconds = int64_t(c.rate) * 5;
  if (c.lameTag) {
    // declaredFrames is the count written in the info frame. Matching the index size shows the
    // info frame itself is not indexed as audio.
    EXPECT_EQ(info.declaredFrames, int64_t(scan->frames().size()));
    // With the tag's trim applied, the length must lie within one frame of 5 s: 1152 samples at
    // 44100 Hz, 576 at 22050 and 8000 Hz.
    EXPECT_LT(std::llabs(scan->lengthFrames() - fiveSeconds), info.samplesPerFrame);
    // lame's own decoder trims by the same tag: the lengths agree to the sample.
    const std::string decoded = MakeFixture(std::string("mpeg_") + c.name + ".decoded.wav",
                                            "lame --quiet --decode '" + mp3 + "' {out}");
    audiolib::PcmLayout layout;
    auto source = audiolib::OpenFileSource(decoded.c_str());
    ASSERT_TRUE(source && audiolib::ParseWav(*source, &layout));
    EXPECT_EQ(scan->lengthFrames(), layout.frames);
  } else {
    EXPECT_EQ(info.infoTag, MpegInfoTag::kNone);
    // Without a tag, nothing is trimmed: the length is every sample the indexed frames decode to.
    EXPECT_EQ(scan->lengthFrames(), scan->decodedSamples());
  }
}

// Each instance is named after its case, so a failure names the encoding that caused it.
INSTANTIATE_TEST_SUITE_P(Lame, LameScanTest, ::testing::ValuesIn(kLameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same encoding with and without its tags has the same audio frames.
TEST(LameScanTest, TagsDoNotChangeTheFrameCount) {
  const std::string wav =
      MakeFixture("mpeg_source.wav", "sox -n -r 44100 -c 2 -b 16 {out} synth 5 sine 1000");
  const std::string tagged = MakeFixture(
      "mpeg_count_tagged.mp3", "lame --quiet -b 128 --add-id3v2 --tt T '" + wav + "' {out}");
  const std::string bare =
      MakeFixture("mpeg_count_bare.mp3", "lame --quiet -t -b 128 '" + wav + "' {out}");
  auto a = ScanFile(tagged), b = ScanFile(bare);
  ASSERT_TRUE(a && b);
  // The bare file is made with -t, so it has no info frame either. Equal counts therefore show
  // that neither the ID3v2 tag nor lame's info frame is indexed as audio.
  EXPECT_EQ(a->frames().size(), b->frames().size());
}

// A mono and a stereo file joined byte for byte: one stream whose mode changes, every frame
// indexed with its own channel count, played as stereo.
TEST(LameScanTest, ChannelModeChangesKeepEveryFrame) {
  const std::string mono = MakeFixture("mpeg_mode_mono.mp3",
                                       "sox -n -r 44100 -c 1 -b 16 -t wav - synth 2 sine 500 | "
                                       "lame --quiet -t -b 96 - {out}");
  const std::string stereo = MakeFixture("mpeg_mode_stereo.mp3",
                                         "sox -n -r 44100 -c 2 -b 16 -t wav - synth 3 sine 500 | "
                                         "lame --quiet -t -b 128 - {out}");
  const std::string joined = MakeFixture(
      "mpeg_mode_joined.mp3", "cat '" + mono + "' '" + stereo + "' '" + mono + "' > {out}");
  auto a = ScanFile(mono), b = ScanFile(stereo), ab = ScanFile(joined);
  ASSERT_TRUE(a && b && ab);
  EXPECT_EQ(a->info().channels, 1);
  EXPECT_EQ(ab->info().channels, 2);
  // info().channels is the widest mode in the stream, while first keeps the header of the opening
  // frame, which is mono.
  EXPECT_EQ(ab->info().first.channels, 1);
  // The joined file is mono, then stereo, then mono again, all made with -t. Its frame count and
  // length must therefore be the plain sums of the parts, with no info frame to skip.
  ASSERT_EQ(ab->frames().size(), 2 * a->frames().size() + b->frames().size());
  ExpectContiguous(*ab);
  EXPECT_EQ(ab->lengthFrames(), 2 * a->lengthFrames() + b->lengthFrames());
  for (size_t i = 0; i < ab->frames().size(); ++i) {
    // With a mono part of n frames and a stereo part of m frames, indices n to n + m − 1 are
    // stereo; the rest are mono.
    const bool inStereo = i >= a->frames().size() && i < a->frames().size() + b->frames().size();
    ASSERT_EQ(ab->frames()[i].channels, inStereo ? 2 : 1) << "frame " << i;
  }
}

// The conformance stream for mode changes (see tests/audiolib/data/ORIGIN.md): every frame
// indexed, each with its own mode.
TEST(LameScanTest, ConformanceStreamWithModeChanges) {
  // The stream is read from the source tree named by the environment. Without that variable the
  // test fails rather than passing unchecked.
  const char* sourceDir = std::getenv("LYRAFEN_SOURCE_DIR");
  ASSERT_NE(sourceDir, nullptr);
  auto scan = ScanFile(std::string(sourceDir) + "/tests/audiolib/data/l3-he_mode.bit");
  ASSERT_NE(scan, nullptr);
  EXPECT_EQ(scan->info().channels, 2);
  ASSERT_EQ(scan->frames().size(), 128u);
  ExpectContiguous(*scan);
  // The stream has no tag, so nothing is trimmed: 128 frames × 1152 = 147456 samples.
  EXPECT_EQ(scan->lengthFrames(), 128 * 1152);
  for (size_t i = 0; i < 128; ++i)
    ASSERT_EQ(scan->frames()[i].channels, i < 10 || i >= 110 ? 1 : 2) << "frame " << i;
}

TEST(MpegLayoutTest, HandMadeStreams) {
  struct Case {
    const char* name;
    Bytes file;
    // 0 means ScanBytes must return null for this file.
    size_t frames;       // 0: must not open
    int64_t firstFrame;  // offset of the first audio frame
    // The default of -1 skips the length check; only cases where trimming matters set a length.
    int64_t length = -1;
  };
  const Bytes frames = Mp3Frames(10);
  auto with = [](std::initializer_list<Bytes> parts) {
    Bytes b;
    for (const Bytes& p : parts) Append(b, p);
    return b;
  };
  Bytes junkInMiddle = Mp3Frames(5);
  Append(junkInMiddle, Bytes(300, 0));
  // The second run is numbered from 5, so the frame-number check below sees frames 0–9 in order
  // across the 300 zero bytes.
  Append(junkInMiddle, Mp3Frames(5, 5));
  Bytes falseSyncInJunk = Mp3Frames(5);
  // Eight junk bytes that open with a valid header and hold another sync, with no whole frame
  // behind either. Only the 10 real frames may be indexed.
  Append(falseSyncInJunk, {0xFF, 0xFB, 0x90, 0x44, 0, 0, 0xFF, 0xFB});
  Append(falseSyncInJunk, Mp3Frames(5, 5));
  Bytes cutLastFrame = frames;
  // Removing 100 bytes leaves the tenth frame incomplete, so only 9 frames are expected.
  cutLastFrame.resize(cutLastFrame.size() - 100);
  // APEv2 header and footer: version 2000, 82 bytes of items and footer, header flagged.
  const Bytes apeEnd = {'A', 'P', 'E', 'T', 'A', 'G', 'E', 'X',  0xD0, 7, 0, 0, 82, 0, 0, 0,
                        0,   0,   0,   0,   0,   0,   0,   0x80, 0,    0, 0, 0, 0,  0, 0, 0};
  Bytes ape = apeEnd;
  Append(ape, Bytes(50, 0));
  Append(ape, apeEnd);
  // InfoFrame's bytes take 417, so the first audio frame after it starts at that offset.
  const int64_t info = 417;
  // The offsets count each ID3v2 tag as its size plus a 10-byte header: 5000 gives 5010, 100 with
  // a footer gives 120, two tags give 110 + 60 = 170, and 77 padding bytes give 187. The lengths
  // are 10 × 1152 = 11520, less InfoFrame's second and third arguments. When the declared 12
  // frames overrun the 10 present, only the start is trimmed. A trim longer than 2 frames is
  // ignored, giving 2304. A lone frame does not open, but it does after an info frame (1152 −
  // 576). Isolated syncs, a RIFF header, and an oversized ID3v2 size are refused.
  const Case cases[] = {
      {"bare", frames, 10, 0, 11520},
      {"leading_junk", with({Bytes(1000, 0), frames}), 10, 1000},
      {"id3v2", with({Id3v2Tag(5000), frames}), 10, 5010},
      {"id3v2_with_footer", with({Id3v2Tag(100, true), frames}), 10, 120},
      {"two_id3v2_tags", with({Id3v2Tag(100), Id3v2Tag(50), frames}), 10, 170},
      {"id3v2_then_padding", with({Id3v2Tag(100), Bytes(77, 0), frames}), 10, 187},
      {"id3v1", with({frames, Id3v1Tag("t")}), 10, 0},
      {"ape_and_id3v1", with({frames, ape, Id3v1Tag("t")}), 10, 0},
      {"appended_id3v2", with({frames, Id3v2Tag(300, true)}), 10, 0},
      {"info_with_lame_tag", with({InfoFrame(10, 576, 1000), frames}), 10, info,
       11520 - 576 - 1000},
      {"xing_without_lame_tag", with({InfoFrame(10, -1, 0, "Xing"), frames}), 10, info, 11520},
      {"lame_tag_on_cut_file", with({InfoFrame(12, 576, 1000), frames}), 10, info, 11520 - 576},
      {"trim_longer_than_stream", with({InfoFrame(2, 2000, 2000), Mp3Frames(2)}), 2, info, 2304},
      {"junk_between_frames", junkInMiddle, 10, 0},
      {"false_sync_in_junk", falseSyncInJunk, 10, 0},
      {"cut_last_frame", cutLastFrame, 9, 0},
      {"two_frames", Mp3Frames(2), 2, 0},
      {"one_frame", Mp3Frames(1), 0, 0},
      {"info_frame_and_one_frame", with({InfoFrame(1, 576, 0), Mp3Frame(0)}), 1, info, 576},
      {"three_isolated_syncs", with({Mp3Frame(0), Bytes(10, 0), Mp3Frame(1), Bytes(10, 0)}), 0, 0},
      {"wave_file_around_frames",
       with({{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, frames}), 0, 0},
      {"id3v2_larger_than_file", with({{'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, frames}),
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto scan = ScanBytes(c.file);
    // The scanner must return null exactly for the cases marked with 0 frames, and for no others.
    ASSERT_EQ(scan != nullptr, c.frames > 0);
    if (!scan) continue;
    ASSERT_EQ(scan->frames().size(), c.frames);
    EXPECT_EQ(scan->frames().front().offset, c.firstFrame);
    for (size_t i = 0; i < c.frames; ++i) {
      const uint8_t* at = c.file.data() + scan->frames()[i].offset;
      // Each indexed frame must carry the number it was built with, so a skipped frame, a frame
      // found twice, or junk taken for a frame fails here.
      ASSERT_EQ(Mp3FrameNumber(at), i) << "frame " << i;
    }
    if (c.length >= 0) {
      EXPECT_EQ(scan->lengthFrames(), c.length);
    }
  }
}

// An ID3v2 tag with a footer, followed by ID3v1, after the frames. Both tags must be found, and
// audioEnd must stop at the last audio byte.
TEST(MpegLayoutTest, TrailingTagsAreFound) {
  Bytes b = Mp3Frames(10);
  Append(b, Id3v2Tag(300, true));
  Append(b, Id3v1Tag("Song"));
  auto scan = ScanBytes(b);
  ASSERT_NE(scan, nullptr);
  EXPECT_TRUE(scan->info().tags.hasId3v2);
  EXPECT_TRUE(scan->info().tags.hasId3v1);
  // id3v1() points at the tag's own bytes: "TAG" followed by the title.
  EXPECT_EQ(std::string(scan->id3v1(), 7), "TAGSong");
  EXPECT_EQ(scan->info().tags.audioEnd, int64_t(Mp3Frames(10).size()));
}

}  // namespace
}  // namespace audiolib_test
