// The real player skinned from its images folder: the default skin, an empty folder and
// damaged files named like skin files. The window must open and every button still work.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/player_driver.h"
#include "toolkit/image_button.h"

namespace {

using testsupport::PlayerProcess;
using testsupport::WaitUntil;

constexpr DWORD kWait = 10000;

namespace m = testsupport::main_window;

struct SkinnedButton {
  const testsupport::ControlPlace& place;
  bool hasHover;
};

// The main window's image buttons, by place and caption (one for the three play-mode
// buttons that share a place, one for the two shuffle buttons).
const SkinnedButton kButtons[] = {
    {m::kPlayButton, true},      {m::kPauseButton, true},        {m::kPreviousButton, true},
    {m::kNextButton, true},      {m::kMinimizeButton, true},     {m::kCloseButton, true},
    {m::kLoopModeButton, false}, {m::kShowPlaylistButton, true}, {m::kMuteButton, false},
    {m::kUnmuteButton, false},   {m::kHidePlaylistButton, true}, {m::kShuffleButton, false},
};

// What an image button says it holds: bit 0 for being one, then one bit per state's image.
LRESULT Images(HWND button) {
  DWORD_PTR held = 0;
  SendMessageTimeoutA(button, tk::ImageButton::kImagesQuery, 0, 0, SMTO_NORMAL, kWait, &held);
  return static_cast<LRESULT>(held);
}
constexpr LRESULT kImageButton = 1, kNormalImage = 2, kHoverImage = 4;

std::string ImagesFolder(PlayerProcess& p) { return p.dir() + "\\images"; }

std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\tests\\skin\\fixtures\\" + name;
}

// Shows and hides the playlist with the skinned buttons, then closes with the skinned close
// button: the whole round trip a user makes with the mouse.
void ButtonsStillWork(PlayerProcess& p) {
  HWND main = p.mainWindow();
  HWND list = p.playlistWindow();
  ASSERT_NE(list, nullptr);
  PostMessageA(p.control(main, m::kShowPlaylistButton), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != 0; }, kWait));
  PostMessageA(p.control(main, m::kHidePlaylistButton), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }, kWait));
  PostMessageA(p.control(main, m::kCloseButton), BM_CLICK, 0, 0);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

TEST(SkinnedPlayer, TheDefaultSkinGivesEveryButtonItsImages) {
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  for (const auto& b : kButtons) {
    HWND h = p.control(main, b.place);
    ASSERT_NE(h, nullptr) << b.place.text;
    EXPECT_TRUE(Images(h) & kImageButton) << b.place.text;
    EXPECT_TRUE(Images(h) & kNormalImage) << b.place.text;
    EXPECT_EQ((Images(h) & kHoverImage) != 0, b.hasHover) << b.place.text;
    EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << b.place.text;
  }
  ButtonsStillWork(p);
}

TEST(SkinnedPlayer, AnEmptyImagesFolderLeavesInvisibleButtonsThatStillClick) {
  PlayerProcess p;
  std::error_code ec;
  std::filesystem::remove_all(ImagesFolder(p), ec);
  std::filesystem::create_directory(ImagesFolder(p), ec);
  ASSERT_TRUE(p.start());
  for (const auto& b : kButtons) {
    HWND h = p.control(b.place);
    ASSERT_NE(h, nullptr) << b.place.text;
    EXPECT_TRUE(Images(h) & kImageButton) << b.place.text;
    EXPECT_FALSE(Images(h) & kNormalImage) << b.place.text;
  }
  ButtonsStillWork(p);
}

TEST(SkinnedPlayer, DamagedSkinFilesAreSkippedAndTheRestStillLoads) {
  PlayerProcess p;
  const std::string dir = ImagesFolder(p) + "\\";
  const struct {
    const char* skinFile;
    const char* replacement;  // fixture copied over it
  } damage[] = {
      {"play.png", "empty.png"},   {"pause.png", "truncated.png"},
      {"prev.png", "text.png"},    {"progress.jpg", "text.png"},
      {"Volume.jpg", "empty.png"}, {"Volume_h.jpg", "truncated.png"},
      {"play_h.png", "anim.gif"},  // not a PNG, but an image all the same
  };
  for (const auto& d : damage)
    ASSERT_TRUE(testsupport::WriteFileBytes(dir + d.skinFile,
                                            testsupport::ReadFileBytes(Fixture(d.replacement))))
        << d.skinFile;
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  HWND play = p.control(main, m::kPlayButton);
  EXPECT_FALSE(Images(play) & kNormalImage);
  EXPECT_TRUE(Images(play) & kHoverImage);
  EXPECT_FALSE(Images(p.control(main, m::kPauseButton)) & kNormalImage);
  EXPECT_FALSE(Images(p.control(main, m::kPreviousButton)) & kNormalImage);
  // Files left intact still load.
  EXPECT_TRUE(Images(p.control(main, m::kNextButton)) & kNormalImage);
  ButtonsStillWork(p);
}

}  // namespace
