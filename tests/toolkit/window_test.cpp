// The window base: a window of a toolkit class hands its messages to its own object, from
// its creation until it or the object goes, and each class is registered with its record.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "toolkit/window.h"

namespace {

constexpr UINT kPing = WM_APP + 1;
constexpr LRESULT kPong = 42;
constexpr const char* kRecorderClass = "LyrafenTestRecorder";

// A window that writes down every message its object is handed and answers kPing.
class Recorder : public tk::Window {
 public:
  explicit Recorder(std::vector<UINT>* log = nullptr) : log_(log ? log : &own_) {}

  HWND make(const char* className = kRecorderClass, UINT classStyle = 0) {
    tk::WindowClass c;
    c.name = className;
    c.style = classStyle;
    return createWindow(c, 0, "recorder", WS_POPUP, 0, 0, 40, 30, nullptr);
  }
  const std::vector<UINT>& seen() const { return *log_; }
  bool saw(UINT msg) const { return std::find(log_->begin(), log_->end(), msg) != log_->end(); }

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    log_->push_back(msg);
    if (msg == kPing) return kPong;
    return Window::handleMessage(msg, wp, lp);
  }

 private:
  std::vector<UINT> own_;
  std::vector<UINT>* log_;
};

// A check box of the system's BUTTON class whose messages are handed to its object too.
class SubclassedCheckBox : public tk::Window {
 public:
  explicit SubclassedCheckBox(std::vector<UINT>* log) : log_(log) {}
  HWND make() {
    hwnd_ = CreateWindowExA(0, "BUTTON", "check", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 60, 20, nullptr,
                            nullptr, GetModuleHandleA(nullptr), nullptr);
    subclassWindow();
    return hwnd_;
  }

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    log_->push_back(msg);
    if (msg == kPing) return kPong;
    return Window::handleMessage(msg, wp, lp);
  }

 private:
  std::vector<UINT>* log_;
};

LRESULT Checked(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0); }

TEST(Window, ItsObjectIsHandedTheWindowsMessagesFromCreationOn) {
  Recorder r;
  HWND h = r.make();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(r.handle(), h);
  // Bound in the window's first message of its own, so the object also sees its creation.
  ASSERT_FALSE(r.seen().empty());
  EXPECT_EQ(r.seen().front(), static_cast<UINT>(WM_NCCREATE));
  EXPECT_TRUE(r.saw(WM_CREATE));
  EXPECT_EQ(SendMessageA(h, kPing, 0, 0), kPong);
  // The default handling still runs: the creation text is the window's text.
  EXPECT_EQ(tk::WindowText(h), "recorder");
  DestroyWindow(h);
}

TEST(Window, TwoWindowsOfOneClassEachReachTheirOwnObject) {
  Recorder a, b;
  ASSERT_NE(a.make(), nullptr);
  ASSERT_NE(b.make(), nullptr);
  EXPECT_EQ(GetClassLongPtrA(a.handle(), GCW_ATOM), GetClassLongPtrA(b.handle(), GCW_ATOM));
  EXPECT_EQ(SendMessageA(a.handle(), kPing, 0, 0), kPong);
  EXPECT_TRUE(a.saw(kPing));
  EXPECT_FALSE(b.saw(kPing));
  EXPECT_EQ(SendMessageA(b.handle(), kPing, 0, 0), kPong);
  EXPECT_EQ(std::count(a.seen().begin(), a.seen().end(), kPing), 1);
  DestroyWindow(a.handle());
  DestroyWindow(b.handle());
}

LRESULT CALLBACK OwnProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(Window, EachClassIsRegisteredOnceWithItsOwnRecord) {
  Recorder doubleClicks, ownDc;
  ASSERT_NE(doubleClicks.make("LyrafenTestDoubleClicks", CS_DBLCLKS), nullptr);
  ASSERT_NE(ownDc.make("LyrafenTestOwnDc", CS_OWNDC), nullptr);
  EXPECT_EQ(GetClassLongPtrA(doubleClicks.handle(), GCL_STYLE), CS_DBLCLKS);
  EXPECT_EQ(GetClassLongPtrA(ownDc.handle(), GCL_STYLE), CS_OWNDC);

  // A later registration of a name already registered changes nothing.
  tk::WindowClass again;
  again.name = "LyrafenTestDoubleClicks";
  again.style = CS_HREDRAW;
  tk::RegisterWindowClass(again);
  // Classes are registered wide: asked in the ANSI form, the procedure would be a thunk.
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"LyrafenTestDoubleClicks", &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_DBLCLKS));

  // A class whose windows have no object keeps the procedure it gives.
  tk::WindowClass own;
  own.name = "LyrafenTestOwnProcedure";
  own.procedure = OwnProcedure;
  tk::RegisterWindowClass(own);
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"LyrafenTestOwnProcedure", &info));
  EXPECT_EQ(info.lpfnWndProc, &OwnProcedure);

  DestroyWindow(doubleClicks.handle());
  DestroyWindow(ownDc.handle());
}

TEST(Window, ADestroyedWindowLetsGoOfItsObject) {
  Recorder r;
  HWND h = r.make();
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(DestroyWindow(h));
  EXPECT_EQ(r.handle(), nullptr);
  EXPECT_EQ(r.seen().back(), static_cast<UINT>(WM_NCDESTROY));
  // The object can make a window again.
  HWND again = r.make();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(SendMessageA(again, kPing, 0, 0), kPong);
  DestroyWindow(again);
}

TEST(Window, AWindowThatOutlivesItsObjectGetsTheDefaultHandling) {
  std::vector<UINT> log;
  auto r = std::make_unique<Recorder>(&log);
  HWND h = r->make();
  ASSERT_NE(h, nullptr);
  r.reset();
  const size_t before = log.size();
  EXPECT_EQ(SendMessageA(h, kPing, 0, 0), 0);
  SetWindowTextA(h, "still a window");
  EXPECT_EQ(tk::WindowText(h), "still a window");
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_EQ(log.size(), before);
}

TEST(Window, AnObjectGivenANewWindowLetsGoOfTheOldOne) {
  Recorder r;
  HWND first = r.make();
  HWND second = r.make();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(r.handle(), second);
  const size_t before = r.seen().size();
  EXPECT_EQ(SendMessageA(first, kPing, 0, 0), 0);
  EXPECT_TRUE(DestroyWindow(first));
  EXPECT_EQ(r.seen().size(), before);
  // The old window's end does not take the new one's handle with it.
  EXPECT_EQ(r.handle(), second);
  EXPECT_EQ(SendMessageA(second, kPing, 0, 0), kPong);
  DestroyWindow(second);
}

TEST(Window, ASubclassedSystemWindowHandsItsMessagesToItsObjectAndTheRestToItsClass) {
  std::vector<UINT> log;
  auto box = std::make_unique<SubclassedCheckBox>(&log);
  HWND h = box->make();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(SendMessageA(h, kPing, 0, 0), kPong);
  SendMessageA(h, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Checked(h), BST_CHECKED);  // the button's own procedure still runs
  EXPECT_NE(std::find(log.begin(), log.end(), static_cast<UINT>(BM_SETCHECK)), log.end());

  // Its object gone, the window is a plain check box again.
  box.reset();
  const size_t before = log.size();
  EXPECT_EQ(SendMessageA(h, kPing, 0, 0), 0);
  SendMessageA(h, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(Checked(h), BST_UNCHECKED);
  EXPECT_TRUE(DestroyWindow(h));
  EXPECT_EQ(log.size(), before);

  // Destroyed first, it lets go of its object.
  SubclassedCheckBox second(&log);
  ASSERT_NE(second.make(), nullptr);
  ASSERT_TRUE(DestroyWindow(second.handle()));
  EXPECT_EQ(second.handle(), nullptr);
  EXPECT_EQ(log.back(), static_cast<UINT>(WM_NCDESTROY));
}

}  // namespace
