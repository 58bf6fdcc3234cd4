// bass.dll as the player binds it: streams from the test add-on's tone files played to the
// silent, clock-paced output (the tests run with Wine's audio drivers off).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/bass_binding.h"
#include "audiolib/runtime/bass_api.h"
#include "tests/support/audio_paths.h"
#include "tests/support/test_paths.h"
#include "tests/support/wait.h"

namespace bass = audio::bass;
using audiotest::Fixture;

namespace {

// 5 × 44100 frames × 4 bytes per stereo 16-bit frame = 882000 bytes: the tone's full byte length,
// and the position it must stop at.
constexpr int64_t kToneBytes = 5 * 44100 * 4;  // 5 s of 16-bit stereo at 44.1 kHz
// All 64 bits set: what ChannelGetPosition and ChannelGetLength must return for a handle that
// names no stream, as InvalidHandlesFailWithoutHarm checks.
constexpr uint64_t kBadPosition = ~uint64_t{0};

// Runs once before any test in the binary: every test here needs bass.dll initialised and both
// add-ons loaded, and only the last lifecycle test frees the library and brings it back.
class LibraryEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    audiotest::FindBassInAppDir();
    // Device -1 asks for the default output, the clock-paced one the pacing checks below measure
    // against.
    ASSERT_TRUE(bass::Init(-1, 44100, 0, nullptr, nullptr));
    // A nonzero plugin handle means success; the tone add-on decodes every .lyrafen-tone fixture
    // and the LYRAFEN-TONE memory blocks below, so nearly every test depends on this load.
    ASSERT_NE(bass::PluginLoad((audiotest::TestDir() + "\\lyrafen_tone.dll").c_str(), 0), 0u);
    // The player's own FLAC add-on, for the FLAC files (native and in Ogg).
    ASSERT_NE(bass::PluginLoad((audiotest::AppDir() + "\\Plugins\\bass_flac.dll").c_str(), 0), 0u)
        << "Plugins\\bass_flac.dll";
  }
};
// The namespace-scope initialiser registers the environment before main, and gtest takes ownership
// of it; the variable itself is never read.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new LibraryEnvironment);

// FALSE means `path` is a file name rather than memory; offset 0 and length 0 take the whole file.
// A failed open returns 0 and leaves the reason for ErrorGetCode.
DWORD OpenFile(const std::string& path) {
  return bass::StreamCreateFile(FALSE, path.c_str(), 0, 0, 0);
}

// Converts through the stream's own format, so 176400 bytes of the 44.1 kHz stereo tone read as
// 1.0 s.
double SecondsHeard(DWORD stream) {
  return bass::ChannelBytes2Seconds(stream, bass::ChannelGetPosition(stream, kBassPosByte));
}

// Counter ticks divided by ticks per second give seconds from an arbitrary origin, so only
// differences between two calls mean anything.
double Now() {
  LARGE_INTEGER t, f;
  QueryPerformanceCounter(&t);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(t.QuadPart) / f.QuadPart;
}

// Plays from the start until `seconds` have been heard, and checks that the silent output
// paced them by the clock: never faster (within one 50 ms block), and on.
void ExpectPlaysByTheClock(DWORD stream, double seconds) {
  // TRUE restarts from position 0, so the pace is measured from zero whatever was played before.
  EXPECT_TRUE(bass::ChannelPlay(stream, TRUE));
  const double start = Now();
  ASSERT_TRUE(testsupport::WaitUntil([&] { return SecondsHeard(stream) >= seconds; }))
      << "heard " << SecondsHeard(stream) << " s";
  // Example: after 1.00 s of wall time, up to 1.06 s heard passes and 1.07 s fails; the slack only
  // allows output ahead of the clock, never behind.
  EXPECT_GE(Now() - start + 0.06, SecondsHeard(stream)) << "faster than the clock";
}

// True once the channel reports `state`, e.g. kBassStopped after it runs off its end.
bool WaitForState(DWORD stream, DWORD state) {
  return testsupport::WaitUntil([&] { return bass::ChannelIsActive(stream) == state; });
}

TEST(BassStream, PlaysPausesSeeksAndEndsByTheClock) {
  DWORD stream = OpenFile(Fixture("tone.lyrafen-tone"));
  ASSERT_NE(stream, 0u);
  // The byte length must be exact, 882000, before anything has been decoded.
  EXPECT_EQ(bass::ChannelGetLength(stream, kBassPosByte), static_cast<uint64_t>(kToneBytes));
  EXPECT_EQ(bass::ChannelIsActive(stream), static_cast<DWORD>(kBassStopped));
  EXPECT_EQ(bass::ChannelGetPosition(stream, kBassPosByte), 0u);

  ExpectPlaysByTheClock(stream, 1.0);
  EXPECT_EQ(bass::ChannelIsActive(stream), static_cast<DWORD>(kBassPlaying));

  ASSERT_TRUE(bass::ChannelPause(stream));
  EXPECT_EQ(bass::ChannelIsActive(stream), static_cast<DWORD>(kBassPaused));
  // The byte position at the moment of pausing, which must hold still for 300 ms.
  uint64_t paused = bass::ChannelGetPosition(stream, kBassPosByte);
  EXPECT_TRUE(testsupport::HoldsFor(
      [&] { return bass::ChannelGetPosition(stream, kBassPosByte) == paused; }, 300))
      << "frozen while paused";
  // Pausing an already paused channel is refused, so the caller can tell the second call changed
  // nothing.
  EXPECT_FALSE(bass::ChannelPause(stream)) << "pausing twice";

  // Carries on from the pause, at the clock's pace.
  const double before = bass::ChannelBytes2Seconds(stream, paused);
  const double resumedAt = Now();
  // FALSE resumes where the pause left off instead of restarting, which the next checks confirm by
  // comparing against `before`.
  ASSERT_TRUE(bass::ChannelPlay(stream, FALSE));
  EXPECT_EQ(bass::ChannelIsActive(stream), static_cast<DWORD>(kBassPlaying));
  EXPECT_GE(SecondsHeard(stream), before);
  ASSERT_TRUE(testsupport::WaitUntil([&] { return SecondsHeard(stream) >= before + 0.4; }));
  // The pace is measured from the resume: seconds heard since the pause against wall time since
  // resumedAt.
  EXPECT_GE(Now() - resumedAt + 0.06, SecondsHeard(stream) - before) << "faster than the clock";

  // Seeking shows the new place at once and plays on from it to the end.
  uint64_t near_end = bass::ChannelSeconds2Bytes(stream, 4.6);
  // Seconds convert to whole frames first (4.6 × 44100, truncated) and then to bytes, so the
  // result is always a multiple of 4.
  EXPECT_EQ(near_end, static_cast<uint64_t>(4.6 * 44100) * 4);
  ASSERT_TRUE(bass::ChannelSetPosition(stream, near_end, kBassPosByte));
  // The new place shows at once, before any further output, within 0.05 s.
  EXPECT_NEAR(SecondsHeard(stream), 4.6, 0.05);
  EXPECT_TRUE(WaitForState(stream, kBassStopped)) << "the end is reached";
  // At the end the position rests at the full length rather than going back to 0.
  EXPECT_EQ(bass::ChannelGetPosition(stream, kBassPosByte), static_cast<uint64_t>(kToneBytes));

  // Past the end is refused; playing again starts over.
  EXPECT_FALSE(bass::ChannelSetPosition(stream, kToneBytes + 4, kBassPosByte));
  // After the stream has ended, TRUE plays it again from 0; the next check shows it did not carry
  // on from the end.
  ExpectPlaysByTheClock(stream, 0.2);
  EXPECT_LT(SecondsHeard(stream), 4.0) << "from the start";
  EXPECT_TRUE(bass::ChannelStop(stream));
  EXPECT_EQ(bass::ChannelIsActive(stream), static_cast<DWORD>(kBassStopped));
  EXPECT_TRUE(bass::StreamFree(stream));
}

// The index of the largest of the 128 magnitudes.
int PeakBin(const float* fft) {
  int peak = 0;
  for (int k = 1; k < 128; ++k) {
    if (fft[k] > fft[peak]) peak = k;
  }
  return peak;
}

// The same 5.000 s, 1 kHz tone in every format the player reads.
struct FormatCase {
  const char* file;
  // The sample rate the decoder reports, used both for the bytes-per-second check and for the
  // expected FFT bin.
  int rate;
  double lengthTolerance;  // seconds; MPEG audio may be off by up to one frame
};
// Only the MP2 case allows an error: 0.026 s is about one 1152-sample frame at 44.1 kHz (1152 /
// 44100 ≈ 0.0261 s).
const FormatCase kFormats[] = {
    {"tone.wav", 44100, 0.0},      {"tone.aiff", 44100, 0.0},
    {"tone.flac", 44100, 0.0},     {"tone.mp3", 44100, 0.0},  // the LAME tag gives the exact length
    {"tone_vbr.mp3", 44100, 0.0},  {"tone_22k_mono.mp3", 22050, 0.0},
    {"tone.mp2", 44100, 0.026},  // no encoder tag: whole frames
    {"tone_alaw.wav", 44100, 0.0}, {"tone_ulaw.aifc", 44100, 0.0},
    {"tone.ogg", 44100, 0.0},      {"tone_6ch.ogg", 48000, 0.0},
    {"tone_opus.ogg", 48000, 0.0}, {"tone.oga", 44100, 0.0},  // FLAC in Ogg
    {"tone_flac.ogg", 44100, 0.0},
};

class BassFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BassFormat, OpensPlaysShowsTheToneAndEnds) {
  const FormatCase& c = GetParam();
  DWORD stream = OpenFile(Fixture(c.file));
  ASSERT_NE(stream, 0u) << "error " << bass::ErrorGetCode();
  uint64_t length = bass::ChannelGetLength(stream, kBassPosByte);
  // The 1e-9 lets exact formats pass despite rounding in the bytes-to-seconds conversion.
  EXPECT_NEAR(bass::ChannelBytes2Seconds(stream, length), 5.0, c.lengthTolerance + 1e-9);
  // The test expects rate × 4 bytes per second for every case, including the mono and 6-channel
  // files, so each stream is read as 4-byte frames: 88200 for the 22050 Hz mono MP3, 192000 for
  // the 48 kHz files.
  EXPECT_EQ(bass::ChannelSeconds2Bytes(stream, 1.0), static_cast<uint64_t>(c.rate) * 4);

  ExpectPlaysByTheClock(stream, 1.0);
  float fft[128];
  // The 256-point FFT fills the 128 floats of `fft`; the call must report 1024.
  ASSERT_EQ(bass::ChannelGetData(stream, fft, kBassDataFft256), 1024u);
  // Each bin spans rate / 256 Hz, so 1 kHz lands at 1000 × 256 / 44100 ≈ 5.80, rounded to bin 6;
  // at 48000 it is ≈ 5.33, bin 5.
  EXPECT_EQ(PeakBin(fft), static_cast<int>(1000.0 * 256 / c.rate + 0.5));
  // A magnitude above 0.3 shows the peak is the tone itself, not the largest of near-silent bins.
  EXPECT_GT(fft[PeakBin(fft)], 0.3f);

  ASSERT_TRUE(
      bass::ChannelSetPosition(stream, bass::ChannelSeconds2Bytes(stream, 4.7), kBassPosByte));
  EXPECT_TRUE(WaitForState(stream, kBassStopped)) << "the end is reached";
  // Playback stops exactly at the length reported at opening.
  EXPECT_EQ(bass::ChannelGetPosition(stream, kBassPosByte), length);
  EXPECT_TRUE(bass::StreamFree(stream));
}

// gtest names allow only letters, digits and underscores, so "tone_22k_mono.mp3" becomes
// "tone_22k_mono_mp3".
INSTANTIATE_TEST_SUITE_P(EveryFormat, BassFormat, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           std::string name = info.param.file;
                           for (char& ch : name) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Real files made by other people's encoders (tests/audiolib/data and flac/data, ORIGIN.md),
// with their true length as the format's reference decoder found it (make_fixtures.sh): the
// length bass.dll reports at opening is that, and playing to the end hears exactly that.
TEST(BassRealFiles, ReportTheLengthThatPlays) {
  for (const char* file :
       {"libopus-0.9.11.opus", "output-gain.opus", "libflac-1.2.1.oga", "l3-he_mode.bit"}) {
    SCOPED_TRACE(file);
    // The .frames file beside each fixture holds the reference frame count as text; stoull throws
    // if it does not start with a number.
    const uint64_t frames = std::stoull(testsupport::ReadFileBytes(Fixture(file) + ".frames"));
    ASSERT_GT(frames, 0u);
    DWORD stream = OpenFile(Fixture(file));
    ASSERT_NE(stream, 0u) << "error " << bass::ErrorGetCode();
    EXPECT_EQ(bass::ChannelGetLength(stream, kBassPosByte), frames * 4);
    ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
    // Jumps to 4000 frames (16000 bytes) before the end, so only the tail is decoded and played.
    ASSERT_TRUE(bass::ChannelSetPosition(stream, frames * 4 - 16000, kBassPosByte));
    EXPECT_TRUE(WaitForState(stream, kBassStopped)) << "the end is reached";
    EXPECT_EQ(bass::ChannelGetPosition(stream, kBassPosByte), frames * 4);
    // Reading the length again after playing shows decoding to the end did not revise it.
    EXPECT_EQ(bass::ChannelGetLength(stream, kBassPosByte), frames * 4);
    EXPECT_TRUE(bass::StreamFree(stream));
  }
}

TEST(BassStream, StopKeepsThePlaceAndSeekWhileStoppedStaysStopped) {
  DWORD stream = OpenFile(Fixture("tone.lyrafen-tone"));
  ASSERT_NE(stream, 0u);
  ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return SecondsHeard(stream) >= 0.3; }));
  ASSERT_TRUE(bass::ChannelStop(stream));
  uint64_t stopped = bass::ChannelGetPosition(stream, kBassPosByte);
  // Stop keeps the place rather than rewinding: the position holds for 200 ms.
  EXPECT_TRUE(testsupport::HoldsFor(
      [&] { return bass::ChannelGetPosition(stream, kBassPosByte) == stopped; }, 200));
  // 2 s × 44100 × 4 = 352800 bytes; the next check requires that this seek neither starts playback
  // nor moves the place.
  ASSERT_TRUE(bass::ChannelSetPosition(stream, 2 * 44100 * 4, kBassPosByte));
  EXPECT_TRUE(testsupport::HoldsFor(
      [&] {
        return bass::ChannelIsActive(stream) == static_cast<DWORD>(kBassStopped) &&
               bass::ChannelGetPosition(stream, kBassPosByte) == 2u * 44100 * 4;
      },
      100));
  bass::StreamFree(stream);
}

TEST(BassStream, MemoryBlockIsCopiedSoTheCallerMayFreeIt) {
  std::string text = "LYRAFEN-TONE 440 22050 1 2\n";
  std::vector<char> block(text.begin(), text.end());
  // TRUE makes the second argument a memory pointer, and block.size() its length.
  DWORD stream = bass::StreamCreateFile(TRUE, block.data(), 0, block.size(), 0);
  ASSERT_NE(stream, 0u);
  // The caller's block is overwritten and released before the stream is used, so the length and
  // playback below depend on the library's own copy.
  std::fill(block.begin(), block.end(), 'x');
  block.clear();
  block.shrink_to_fit();
  // 2 × 22050 frames × 4 bytes = 176400 bytes.
  EXPECT_EQ(bass::ChannelGetLength(stream, kBassPosByte), 2u * 22050 * 4);
  EXPECT_DOUBLE_EQ(bass::ChannelBytes2Seconds(stream, 22050 * 4), 1.0);
  EXPECT_TRUE(bass::ChannelPlay(stream, TRUE));
  EXPECT_TRUE(bass::StreamFree(stream));
}

TEST(BassStream, Id3v1BlockAtTheEndIsTheTag) {
  DWORD tagged = OpenFile(Fixture("tagged.lyrafen-tone"));
  ASSERT_NE(tagged, 0u);
  const char* tag = bass::ChannelGetTags(tagged, kBassTagId3);
  ASSERT_NE(tag, nullptr);
  // An ID3v1 block starts with "TAG" followed by the 30-byte title field; the first 13 bytes cover
  // the marker and the title's text.
  EXPECT_EQ(std::string(tag, 13), "TAGTone Title");
  DWORD plain = OpenFile(Fixture("tone.lyrafen-tone"));
  // A file without that block gives nullptr, not an empty tag.
  EXPECT_EQ(bass::ChannelGetTags(plain, kBassTagId3), nullptr);
  bass::StreamFree(tagged);
  bass::StreamFree(plain);
}

TEST(BassStream, UnreadableSourcesGiveNoStream) {
  struct Case {
    const char* what;
    std::string path;
    int error;
  };
  // A folder fails like a missing file, at opening, while readable files with bad content give the
  // format error.
  const Case cases[] = {
      {"missing file", Fixture("no-such-file.wav"), kBassErrorFileOpen},
      {"a folder", testsupport::BinaryDir(), kBassErrorFileOpen},
      {"text named .mp3", Fixture("not_audio.mp3"), kBassErrorFileFormat},
      {"WAVE header cut short", Fixture("truncated.wav"), kBassErrorFileFormat},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OpenFile(c.path), 0u) << c.what;
    // The error code is read right after each open, before another call can replace it.
    EXPECT_EQ(bass::ErrorGetCode(), c.error) << c.what;
  }
  // A memory block of length 0 gives no stream, even with a non-null pointer.
  EXPECT_EQ(bass::StreamCreateFile(TRUE, "LYRAFEN", 0, 0, 0), 0u) << "empty memory block";
  EXPECT_EQ(bass::StreamCreateURL("http://example.com/a.mp3", 0, 0, nullptr, nullptr), 0u);
  // An offset past the end of the file.
  EXPECT_EQ(bass::StreamCreateFile(FALSE, Fixture("tone.lyrafen-tone").c_str(), 1000, 0, 0), 0u);
}

TEST(BassStream, DamagedMpegPlaysWhatItHoldsAndEnds) {
  // A few good frames and then garbage (frame headers with nothing behind them): the good
  // frames are sound the file holds, so it opens, plays them and ends cleanly at the
  // garbage; a refusal would lose them.
  DWORD stream = OpenFile(Fixture("damaged.mp3"));
  // Refusing the file would lose the good frames it holds; the error code is printed to show why.
  ASSERT_NE(stream, 0u) << "refused, error " << bass::ErrorGetCode();
  uint64_t length = bass::ChannelGetLength(stream, kBassPosByte);
  EXPECT_GT(length, 0u);
  // Only the good frames count, well under 1 s.
  EXPECT_LT(bass::ChannelBytes2Seconds(stream, length), 1.0);
  ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
  EXPECT_TRUE(WaitForState(stream, kBassStopped));
  EXPECT_EQ(bass::ChannelGetPosition(stream, kBassPosByte), length);
  bass::StreamFree(stream);
}

TEST(BassStream, InvalidHandlesFailWithoutHarm) {
  DWORD freed = OpenFile(Fixture("tone.lyrafen-tone"));
  ASSERT_NE(freed, 0u);
  ASSERT_TRUE(bass::StreamFree(freed));
  float fft[128];
  // Three kinds of bad handle: 0, one that was valid and has been freed, and one never issued.
  for (DWORD handle : {DWORD{0}, freed, DWORD{0xDEADBEEF}}) {
    SCOPED_TRACE(handle);
    EXPECT_FALSE(bass::ChannelPlay(handle, TRUE));
    EXPECT_FALSE(bass::ChannelPause(handle));
    EXPECT_FALSE(bass::ChannelStop(handle));
    EXPECT_EQ(bass::ChannelIsActive(handle), 0u);
    EXPECT_EQ(bass::ChannelGetPosition(handle, kBassPosByte), kBadPosition);
    EXPECT_FALSE(bass::ChannelSetPosition(handle, 0, kBassPosByte));
    EXPECT_EQ(bass::ChannelGetLength(handle, kBassPosByte), kBadPosition);
    EXPECT_EQ(bass::ChannelGetTags(handle, kBassTagId3), nullptr);
    EXPECT_EQ(bass::ChannelGetData(handle, fft, kBassDataFft256), 0xFFFFFFFFu);
    EXPECT_FALSE(bass::ChannelSetAttribute(handle, kBassAttribVolume, 0.5f));
    float volume = 0;
    EXPECT_FALSE(bass::ChannelGetAttribute(handle, kBassAttribVolume, &volume));
    // -1.0 is the conversion's failure value.
    EXPECT_EQ(bass::ChannelBytes2Seconds(handle, 4), -1.0);
    EXPECT_FALSE(bass::StreamFree(handle));
    // After the whole row of calls, the last error recorded is the handle error.
    EXPECT_EQ(bass::ErrorGetCode(), kBassErrorHandle);
  }
}

TEST(BassStream, AFailedAllocationIsAnErrorCodeNeverAnException) {
  // A memory block far larger than any memory: the library's copy of it cannot be made.
  // The exception that makes must stay inside the library.
  const char block[] = "LYRAFEN-TONE 440 22050 1 2\n";
  // 2^60 bytes: the copy's allocation fails, and the caller sees 0 with the memory error.
  EXPECT_EQ(bass::StreamCreateFile(TRUE, block, 0, uint64_t{1} << 60, 0), 0u);
  EXPECT_EQ(bass::ErrorGetCode(), kBassErrorMemory);
  // The library goes on working.
  DWORD stream = bass::StreamCreateFile(TRUE, block, 0, sizeof block - 1, 0);
  EXPECT_NE(stream, 0u);
  bass::StreamFree(stream);
}

TEST(BassStream, HandlesAreNotReusedSoon) {
  DWORD first = OpenFile(Fixture("tone.lyrafen-tone"));
  ASSERT_TRUE(bass::StreamFree(first));
  DWORD second = OpenFile(Fixture("tone.lyrafen-tone"));
  // The new stream gets a different handle, so a stale handle held elsewhere cannot reach it.
  EXPECT_NE(second, first);
  EXPECT_EQ(bass::ChannelIsActive(first), 0u);
  bass::StreamFree(second);
}

TEST(BassStream, VolumeAttributeTakesZeroToOne) {
  DWORD stream = OpenFile(Fixture("tone.lyrafen-tone"));
  ASSERT_NE(stream, 0u);
  float volume = -1;
  EXPECT_TRUE(bass::ChannelGetAttribute(stream, kBassAttribVolume, &volume));
  EXPECT_EQ(volume, 1.0f) << "a new stream plays at full volume";
  // Pairs of value set and value read back: anything outside 0..1 is clamped, so 1.5 reads 1 and
  // -0.5 reads 0.
  const std::pair<float, float> settings[] = {
      {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.5f, 0.0f}};
  for (auto [set, applied] : settings) {
    EXPECT_TRUE(bass::ChannelSetAttribute(stream, kBassAttribVolume, set)) << set;
    EXPECT_TRUE(bass::ChannelGetAttribute(stream, kBassAttribVolume, &volume)) << set;
    EXPECT_EQ(volume, applied) << set;
  }
  EXPECT_FALSE(bass::ChannelSetAttribute(stream, 99, 1.0f)) << "unknown attribute";
  EXPECT_FALSE(bass::ChannelGetAttribute(stream, 99, &volume)) << "unknown attribute";
  // A null out-pointer is refused rather than written through.
  EXPECT_FALSE(bass::ChannelGetAttribute(stream, kBassAttribVolume, nullptr));
  // NaN is refused rather than clamped.
  EXPECT_FALSE(bass::ChannelSetAttribute(stream, kBassAttribVolume, NAN));
  EXPECT_GE(bass::GetVolume(), 0.0f);
  bass::StreamFree(stream);
}

// A track's own gain and the one the next queued track takes: 1 (untouched) until set,
// kept within 0 and +60 dB, apart from the volume.
TEST(BassStream, GainAttributesAreTheTracksOwn) {
  DWORD stream = OpenFile(Fixture("tone.lyrafen-tone"));
  ASSERT_NE(stream, 0u);
  for (const DWORD attrib : {kBassAttribGain, kBassAttribQueuedGain}) {
    SCOPED_TRACE(attrib);
    float gain = -1;
    EXPECT_TRUE(bass::ChannelGetAttribute(stream, attrib, &gain));
    EXPECT_EQ(gain, 1.0f);
    const std::pair<float, float> settings[] = {
        {0.5f, 0.5f}, {2.0f, 2.0f}, {0.0f, 0.0f}, {-1.0f, 0.0f}, {5000.0f, 1000.0f}};
    for (auto [set, applied] : settings) {
      EXPECT_TRUE(bass::ChannelSetAttribute(stream, attrib, set)) << set;
      EXPECT_TRUE(bass::ChannelGetAttribute(stream, attrib, &gain)) << set;
      EXPECT_EQ(gain, applied) << set;
    }
    EXPECT_FALSE(bass::ChannelSetAttribute(stream, attrib, NAN));
    EXPECT_FALSE(bass::ChannelSetAttribute(stream, attrib, INFINITY));
  }
  float volume = -1;
  EXPECT_TRUE(bass::ChannelGetAttribute(stream, kBassAttribVolume, &volume));
  // Setting both gains left the volume at its default of 1.
  EXPECT_EQ(volume, 1.0f) << "the volume is not the gain";
  bass::StreamFree(stream);
}

TEST(BassPlugins, OnlyAddOnsOfThisInterfaceLoad) {
  const std::string tone = audiotest::TestDir() + "\\lyrafen_tone.dll";
  // Loading an add-on a second time gives 0.
  EXPECT_EQ(bass::PluginLoad(tone.c_str(), 0), 0u) << "already loaded";
  EXPECT_EQ(bass::PluginLoad((audiotest::TestDir() + "\\missing.dll").c_str(), 0), 0u);
  EXPECT_EQ(bass::ErrorGetCode(), kBassErrorFileOpen);
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  // A real system DLL without the add-on entry must be refused.
  EXPECT_EQ(bass::PluginLoad((std::string(system) + "\\version.dll").c_str(), 0), 0u)
      << "a DLL without the add-on entry";
  EXPECT_EQ(bass::PluginLoad(nullptr, 0), 0u);
}

TEST(BassPlugins, AnAddOnOfTheFirstInterfaceVersionStillLoadsAndPlays) {
  const std::string v1 = audiotest::TestDir() + "\\lyrafen_tone_v1.dll";
  // This older-interface add-on is loaded alongside the current one from SetUp.
  ASSERT_NE(bass::PluginLoad(v1.c_str(), 0), 0u);
  const char text[] = "LYRAFEN-TONE1 1000 22050 4 1\n";
  DWORD stream = bass::StreamCreateFile(TRUE, text, 0, sizeof text - 1, 0);
  ASSERT_NE(stream, 0u) << "error " << bass::ErrorGetCode();
  // 22050 frames × 4 bytes = 88200 bytes, one second.
  EXPECT_EQ(bass::ChannelGetLength(stream, kBassPosByte), 22050u * 4);
  ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
  ASSERT_TRUE(testsupport::WaitUntil([&] { return SecondsHeard(stream) >= 0.3; }));
  float fft[128];
  ASSERT_EQ(bass::ChannelGetData(stream, fft, kBassDataFft256), 1024u);
  // max_element also returns the first largest value; round(1000 × 256 / 22050) = round(11.61) =
  // 12.
  EXPECT_EQ(std::max_element(fft, fft + 128) - fft, std::lround(1000 * 256.0 / 22050));
  EXPECT_TRUE(WaitForState(stream, kBassStopped)) << "the end is reached";
  EXPECT_TRUE(bass::StreamFree(stream));
}

// Runs last in this file's order on purpose: it tears the library down and brings it back.
TEST(BassZLifecycle, FreeEndsEveryStreamAndNeedsInitAgain) {
  DWORD stream = OpenFile(Fixture("tone.lyrafen-tone"));
  ASSERT_NE(stream, 0u);
  ASSERT_TRUE(bass::ChannelPlay(stream, TRUE));
  // A second Init while initialised is refused.
  EXPECT_FALSE(bass::Init(-1, 44100, 0, nullptr, nullptr)) << "already initialised";
  // Free ends every stream: the handle below reads inactive and can no longer be freed.
  ASSERT_TRUE(bass::Free());
  EXPECT_EQ(bass::ChannelIsActive(stream), 0u);
  EXPECT_FALSE(bass::StreamFree(stream));
  EXPECT_FALSE(bass::Free());
  // With the library freed, opening fails with the init error instead of creating a stream.
  EXPECT_EQ(OpenFile(Fixture("tone.lyrafen-tone")), 0u);
  EXPECT_EQ(bass::ErrorGetCode(), kBassErrorInit);
  EXPECT_FALSE(bass::Init(57, 44100, 0, nullptr, nullptr)) << "no such device";
  // Device 0 plays no sound but still paces by the clock; the library is initialised again here.
  ASSERT_TRUE(bass::Init(0, 44100, 0, nullptr, nullptr)) << "no sound still plays to the clock";
  DWORD again = OpenFile(Fixture("tone.lyrafen-tone"));
  // The add-ons loaded in SetUp still decode after Free and Init.
  EXPECT_NE(again, 0u) << "add-ons survive Free";
  bass::StreamFree(again);
}

}  // namespace
