// The real player skinned from its images folder: the default skin, an empty folder and
// damaged files named like skin files. The window must open and every button still work.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/player_driver.h"

namespace {

using testsupport::PlayerProcess;
using testsupport::WaitUntil;

constexpr DWORD kWait = 10000;

struct SkinnedButton {
  int x, y;
  const char* text;
  bool hasHover;
};

// The fifteen image buttons of the main window, by place and caption.
const SkinnedButton kButtons[] = {
    {133, 118, "播放", true},    {133, 118, "暂停", true}, {98, 123, "上一曲", true},
    {178, 123, "下一曲", true},  {267, 1, "最小化", true}, {283, 2, "关闭", true},
    {47, 127, "按钮", false},    {20, 126, "显示", true},  {215, 129, "音量开", false},
    {215, 129, "音量关", false}, {20, 126, "隐藏", true},  {71, 127, "", false},
};

INT_PTR Prop(HWND h, const char* name) { return reinterpret_cast<INT_PTR>(GetPropA(h, name)); }

std::string Images(PlayerProcess& p) { return p.dir() + "\\images"; }

std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\tests\\skin\\fixtures\\" + name;
}

// Shows and hides the playlist with the skinned buttons, then closes with the skinned close
// button: the whole round trip a user makes with the mouse.
void ButtonsStillWork(PlayerProcess& p) {
  HWND main = p.mainWindow();
  HWND list = p.playlistWindow();
  ASSERT_NE(list, nullptr);
  PostMessageA(p.childAt(main, 20, 126, "显示"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != 0; }, kWait));
  PostMessageA(p.childAt(main, 20, 126, "隐藏"), BM_CLICK, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }, kWait));
  PostMessageA(p.childAt(main, 283, 2, "关闭"), BM_CLICK, 0, 0);
  EXPECT_EQ(p.waitForExit(kWait), 0);
}

TEST(SkinnedPlayer, TheDefaultSkinGivesEveryButtonItsImages) {
  PlayerProcess p;
  ASSERT_TRUE(p.start());
  HWND main = p.mainWindow();
  for (const auto& b : kButtons) {
    HWND h = p.childAt(main, b.x, b.y, b.text);
    ASSERT_NE(h, nullptr) << b.text;
    EXPECT_EQ(Prop(h, "PngControl_Type"), 3) << b.text;
    EXPECT_NE(Prop(h, "PngControl_NormalImage"), 0) << b.text;
    EXPECT_EQ(Prop(h, "PngControl_OverlImage") != 0, b.hasHover) << b.text;
    EXPECT_EQ(GetWindowLongA(h, GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW) << b.text;
  }
  // The main window keeps one parent procedure for all of them.
  EXPECT_NE(Prop(main, "PngControl_WndProc"), 0);
  ButtonsStillWork(p);
}

TEST(SkinnedPlayer, AnEmptyImagesFolderLeavesInvisibleButtonsThatStillClick) {
  PlayerProcess p;
  std::error_code ec;
  std::filesystem::remove_all(Images(p), ec);
  std::filesystem::create_directory(Images(p), ec);
  ASSERT_TRUE(p.start());
  for (const auto& b : kButtons) {
    HWND h = p.childAt(p.mainWindow(), b.x, b.y, b.text);
    ASSERT_NE(h, nullptr) << b.text;
    EXPECT_EQ(Prop(h, "PngControl_Type"), 3) << b.text;
    EXPECT_EQ(Prop(h, "PngControl_NormalImage"), 0) << b.text;
  }
  ButtonsStillWork(p);
}

TEST(SkinnedPlayer, DamagedSkinFilesAreSkippedAndTheRestStillLoads) {
  PlayerProcess p;
  const std::string dir = Images(p) + "\\";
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
  HWND play = p.childAt(main, 133, 118, "播放");
  EXPECT_EQ(Prop(play, "PngControl_NormalImage"), 0);
  EXPECT_NE(Prop(play, "PngControl_OverlImage"), 0);
  EXPECT_EQ(Prop(p.childAt(main, 133, 118, "暂停"), "PngControl_NormalImage"), 0);
  EXPECT_EQ(Prop(p.childAt(main, 98, 123, "上一曲"), "PngControl_NormalImage"), 0);
  // Files left intact still load.
  EXPECT_NE(Prop(p.childAt(main, 178, 123, "下一曲"), "PngControl_NormalImage"), 0);
  ButtonsStillWork(p);
}

}  // namespace
