// The real player and its audio library: which bass.dll it binds, and the volume the
// playing stream really plays at, read inside the player by the probe add-on.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/audio_paths.h"
#include "tests/support/player_driver.h"
#include "tests/support/stream_probe.h"
#include "tests/support/wav_fixture.h"
#include "text/utf8.h"

using namespace testsupport;

namespace {

constexpr DWORD kWait = 30000;

std::string Lower(std::string s) {
  CharLowerBuffA(s.data(), static_cast<DWORD>(s.size()));
  return s;
}

bool CopyInto(const std::string& from, const std::string& to) {
  return CopyFileW(text::Wide(from).c_str(), text::Wide(to).c_str(), FALSE) != 0;
}

}  // namespace

TEST(PlayerAudioLibrary, TheLibraryInPluginsIsTakenBeforeTheOneBesideTheProgram) {
  PlayerProcess p;
  // A second copy of the library in Plugins\: the player must bind that one.
  ASSERT_TRUE(CopyInto(p.file("bass.dll"), p.file("Plugins\\bass.dll")));
  const std::string song = p.file("song.wav");
  ASSERT_TRUE(WriteToneWav(song, 20));
  ASSERT_TRUE(p.start("\"" + song + "\""));
  HWND state = p.control(main_window::kPlayStateLabel);
  ASSERT_TRUE(WaitUntil([&] { return WindowText(state) == "状态:播放"; }, kWait));
  LoadedModule bass = ModuleOf(p.pid(), "bass.dll");
  ASSERT_FALSE(bass.path.empty()) << "the library is not loaded";
  EXPECT_EQ(Lower(bass.path), Lower(p.file("Plugins\\bass.dll")));
  // It plays from there.
  EXPECT_TRUE(WaitUntil(
      [&] { return WindowText(p.control(main_window::kElapsedTimeLabel)) != "00:00"; }, kWait));
}

TEST(PlayerAudioLibrary, ThePlayingStreamTakesTheVolumeAcrossTracksMuteAndUnmute) {
  PlayerProcess p;
  ASSERT_TRUE(InstallStreamProbe(p));
  const std::string a = p.file("a.wav"), b = p.file("b.wav");
  for (const std::string& f : {a, b}) ASSERT_TRUE(WriteToneWav(f, 30));
  ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), "a.wav|" + a + "\r\nb.wav|" + b + "\r\n"));
  // 60 % stored: 30 of the bar's 50 pixels, so the stream gets 30 / 50.
  ASSERT_TRUE(
      WriteFileBytes(p.file("配置文件.ini"), testsupport::Gbk("[配置设置]\r\n音量大小=60\r\n")));
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  StreamProbe probe(p.pid());
  StreamVolumeProbe now{};
  auto click = [&](const ControlPlace& place) {
    HWND button = p.control(main, place);
    ASSERT_NE(button, nullptr) << place.text;
    PostMessageA(button, BM_CLICK, 0, 0);
  };
  // Waits until one stream is open, other than `previous` when that is given, playing at
  // `volume`.
  auto streamAt = [&](float volume, uint32_t previous) {
    return WaitUntil(
        [&] {
          return probe.read(&now) && now.openStreams == 1 && now.handle != previous &&
                 now.volume == volume;
        },
        kWait);
  };

  click(main_window::kPlayButton);
  ASSERT_TRUE(streamAt(0.6f, 0)) << now.openStreams << " streams, volume " << now.volume;
  uint32_t first = now.handle;

  click(main_window::kNextButton);
  EXPECT_TRUE(streamAt(0.6f, first)) << now.openStreams << " streams, volume " << now.volume;
  uint32_t second = now.handle;

  click(main_window::kMuteButton);
  EXPECT_TRUE(streamAt(0.0f, 0)) << "volume " << now.volume;

  click(main_window::kNextButton);  // the next track starts muted
  EXPECT_TRUE(streamAt(0.0f, second)) << now.openStreams << " streams, volume " << now.volume;

  click(main_window::kUnmuteButton);
  EXPECT_TRUE(streamAt(0.6f, 0)) << "volume " << now.volume;

  click(main_window::kCloseButton);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}
