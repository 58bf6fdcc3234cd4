// AudioEngine: the arguments it hands to bass.dll and what it gives back.
#include "audio/audio_engine.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "audio/bass_binding.h"
#include "audio/trace.h"
#include "state/paths.h"
#include "tests/support/audio_paths.h"
#include "tests/support/test_paths.h"

namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    audiotest::FindBassInAppDir();
    ProgramDir = audiotest::AppDir();
  }
};

TEST_F(AudioEngineTest, NothingToOpenMakesNoLibraryCall) {
  AudioEngine engine;
  int calls = audio::bass::CallCount();
  EXPECT_EQ(engine.OpenStream(), 0u);
  EXPECT_EQ(engine.OpenStream("", {}, "", 12), 0u);
  EXPECT_EQ(audio::bass::CallCount(), calls);
}

TEST_F(AudioEngineTest, HandleZeroPlaysAndSetsNothing) {
  AudioEngine engine;
  int calls = audio::bass::CallCount();
  EXPECT_FALSE(engine.Play(0));
  EXPECT_FALSE(engine.Play(0, 0));
  EXPECT_FALSE(engine.SetAttribute(0.5f, 0));
  EXPECT_EQ(audio::bass::CallCount(), calls);
  // The other operations hand 0 on and give the library's failure.
  EXPECT_EQ(engine.IsActive(0), state::StreamState::Stopped);
  EXPECT_EQ(engine.GetPosition(0), -1);
  EXPECT_EQ(engine.PositionSeconds(0), -1.0);
  EXPECT_GT(audio::bass::CallCount(), calls);
}

TEST_F(AudioEngineTest, FreeWithoutInitFailsQuietly) {
  AudioEngine engine;
  int calls = audio::bass::CallCount();
  EXPECT_FALSE(engine.Free());
  EXPECT_EQ(audio::bass::CallCount(), calls + 1);
}

TEST_F(AudioEngineTest, MakingTheEngineSearchesPluginsFirst) {
  AudioEngine engine;
  char dir[MAX_PATH] = {};
  GetDllDirectoryA(MAX_PATH, dir);
  EXPECT_EQ(std::string(dir), audiotest::AppDir() + "\\Plugins\\");
}

// Everything below needs the library initialised; the engine calls it as the player does.
TEST_F(AudioEngineTest, PlaysAFileThroughTheLibrary) {
  AudioEngine engine;
  ASSERT_TRUE(engine.Init());
  engine.LoadPlugins();
  // The FLAC add-on came from ProgramDir\Plugins\, where the player's build puts it.
  uint32_t flac = engine.OpenStream(audiotest::Fixture("tone.flac"));
  EXPECT_NE(flac, 0u);
  engine.CloseStream(flac);
  // The test add-on is not among the player's ten, so load it the way they load.
  ASSERT_NE(audio::bass::PluginLoad((audiotest::TestDir() + "\\lyrafen_tone.dll").c_str(), 0), 0u);

  // A path that names a folder goes to the file branch, and the library refuses it.
  int calls = audio::bass::CallCount();
  EXPECT_EQ(engine.OpenStream(testsupport::BinaryDir()), 0u);
  EXPECT_EQ(audio::bass::CallCount(), calls + 1);
  EXPECT_EQ(engine.OpenStream(audiotest::Fixture("no-such-file.wav")), 0u);

  uint32_t stream = engine.OpenStream(audiotest::Fixture("tagged.lyrafen-tone"));
  ASSERT_NE(stream, 0u);
  EXPECT_EQ(engine.GetLength(stream), 5 * 44100 * 4);
  EXPECT_TRUE(engine.Play(stream));
  EXPECT_TRUE(engine.SetAttribute(25 / 50.0f, stream));
  EXPECT_EQ(engine.IsActive(stream), state::StreamState::Playing);
  EXPECT_TRUE(engine.SetPosition(stream, engine.SecondsToBytes(stream, 3.0)));
  EXPECT_NEAR(engine.BytesToSeconds(stream, engine.GetPosition(stream)), 3.0, 0.05);
  EXPECT_NEAR(engine.PositionSeconds(stream), 3.0, 0.05);
  EXPECT_TRUE(engine.Pause(stream));
  EXPECT_EQ(engine.IsActive(stream), state::StreamState::Paused);
  EXPECT_TRUE(engine.Play(stream, 0));
  EXPECT_TRUE(engine.Stop(stream));
  EXPECT_EQ(engine.IsActive(stream), state::StreamState::Stopped);
  EXPECT_TRUE(engine.CloseStream(stream));
  EXPECT_FALSE(engine.CloseStream(stream));
  EXPECT_EQ(engine.LastError(), kBassErrorHandle);

  // The memory branch: taken when the path finds nothing.
  std::string text = "LYRAFEN-TONE 1000 8000 1 1\n";
  uint32_t fromMemory = engine.OpenStream("", std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_NE(fromMemory, 0u);
  EXPECT_EQ(engine.GetLength(fromMemory), 8000 * 4);
  engine.CloseStream(fromMemory);
  EXPECT_EQ(engine.OpenStream("", {}, "http://example.com/stream"), 0u);

  EXPECT_TRUE(engine.Free());
}

// The trace: a failed open is written down, with the file, the library's error code and
// the reason, only when LYRAFEN_TRACE=1 as the library is brought up.
TEST_F(AudioEngineTest, FailedOpensAreTracedOnlyWhenAsked) {
  struct Case {
    const char* setting;  // null: not set
    bool traced;
  };
  for (const Case& c : {Case{"1", true}, Case{nullptr, false}, Case{"0", false}}) {
    testsupport::TempDir dir;
    SettingsPath = dir.file("配置文件.ini");
    const std::string notAudio = dir.file("not audio ♪.mp3");
    const std::string missing = dir.file("gone.wav");
    ASSERT_TRUE(testsupport::WriteFileBytes(notAudio, std::string(4096, 'x')));
    SetEnvironmentVariableA("LYRAFEN_TRACE", c.setting);
    AudioEngine engine;
    ASSERT_TRUE(engine.Init());
    EXPECT_EQ(engine.OpenStream(notAudio), 0u);
    EXPECT_EQ(engine.LastError(), kBassErrorFileFormat) << "the trace leaves the code alone";
    EXPECT_EQ(engine.OpenStream(missing), 0u);
    EXPECT_TRUE(engine.Free());
    SetEnvironmentVariableA("LYRAFEN_TRACE", nullptr);

    const std::string trace = testsupport::ReadFileBytes(dir.file(audio::kTraceFileName));
    SCOPED_TRACE(c.setting ? c.setting : "unset");
    if (!c.traced) {
      EXPECT_FALSE(testsupport::FileExists(dir.file(audio::kTraceFileName))) << trace;
      continue;
    }
    EXPECT_NE(trace.find("open failed: " + notAudio + " (error 41): no decoder takes its format"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("open failed: " + missing + ": no such file or folder\r\n"),
              std::string::npos)
        << trace;
  }
  SettingsPath.clear();
}

// The trace file stays small: a line that would take it past its cap moves the older lines
// to the ".old" copy first.
TEST_F(AudioEngineTest, TraceFileKeepsUnderItsCap) {
  testsupport::TempDir dir;
  SettingsPath = dir.file("配置文件.ini");
  const std::string path = dir.file(audio::kTraceFileName);
  const std::string earlier(static_cast<size_t>(audio::kTraceFileCap) - 10, '-');
  ASSERT_TRUE(testsupport::WriteFileBytes(path, earlier));
  SetEnvironmentVariableA("LYRAFEN_TRACE", "1");
  audio::StartTrace();
  audio::Trace("one more line");
  SetEnvironmentVariableA("LYRAFEN_TRACE", nullptr);
  audio::StartTrace();
  audio::Trace("not written");

  EXPECT_EQ(testsupport::ReadFileBytes(dir.file("Lyrafen-trace.old.txt")), earlier);
  const std::string trace = testsupport::ReadFileBytes(path);
  EXPECT_NE(trace.find("one more line\r\n"), std::string::npos) << trace;
  EXPECT_LT(trace.size(), 100u);
  EXPECT_EQ(trace.find("not written"), std::string::npos);
  SettingsPath.clear();
}

}  // namespace
