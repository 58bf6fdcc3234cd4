// The running copy answers the registered message from any process: whatever that process
// claims about sizes and addresses must leave the player running with its playlist intact.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "handoff/handoff_sender.h"
#include "handoff/handoff_wire.h"
#include "tests/handoff/instance_record_helpers.h"
#include "tests/support/player_driver.h"

using namespace testsupport;

namespace {

constexpr DWORD kWait = 15000;

std::string Address(const volatile void* p) {
  return std::to_string(reinterpret_cast<uintptr_t>(p));
}

WPARAM Digits(const std::string& digits) { return static_cast<WPARAM>(std::stoull(digits)); }

HWND ListOf(const PlayerProcess& p) {
  HWND window = p.playlistWindow();
  return window ? FindWindowExA(window, nullptr, "SysListView32", nullptr) : nullptr;
}

}  // namespace

TEST(HostileMessage, MalformedHandoffsAreIgnored) {
  PlayerProcess first;
  // Two rows the player loads at start; they must survive every message below.
  ASSERT_TRUE(
      WriteFileBytes(first.file("播放列表.pl"),
                     testsupport::Gbk("一|C:\\music\\一.mp3\r\ntwo|C:\\music\\two.ogg\r\n")));
  ASSERT_TRUE(first.start());
  HWND main = first.mainWindow();
  HWND list = ListOf(first);
  ASSERT_TRUE(list);
  const auto rows = ReadListRows(list, 3);
  ASSERT_EQ(rows.size(), 2u);
  const std::string caption = WindowText(main);
  const std::string record = InstanceRecordText();

  const UINT message = RegisterWindowMessageA("Lyrafen");
  const std::string pid = std::to_string(GetCurrentProcessId());
  const std::string D = std::to_string(pid.size());
  const std::string receiverPid = std::to_string(first.pid());

  volatile char ack = 1;
  const std::string payload = "C:\\hostile\\evil.mp3";
  const std::string zeros(8, '\0');
  // A committed page followed by nothing readable: a payload running past its end.
  char* page = static_cast<char*>(VirtualAlloc(nullptr, 2 * 4096, MEM_RESERVE, PAGE_NOACCESS));
  ASSERT_TRUE(page);
  // Left zero: should a system read past the page's end, the path is still empty.
  VirtualAlloc(page, 4096, MEM_COMMIT, PAGE_READWRITE);

  auto describe = [&](const std::string& len, const std::string& addr) {
    return Address(&ack) + "$" + len + "&" + addr;
  };
  const std::string good = describe(std::to_string(payload.size()), Address(payload.data()));

  struct Case {
    const char* what;
    std::string wParamDigits;  // empty: use `wParam`
    WPARAM wParam;
    std::string description;
    LPARAM lParam;  // 0: the description's own address
    char ackAfter;  // kAnyAck: either
  };
  constexpr char kAnyAck = 0;
  auto L = [](const std::string& d) { return std::to_string(d.size()); };
  std::vector<Case> cases = {
      {"digit count too large", "9" + pid + L(good), 0, good, 0, 1},
      {"digit count too small", "1" + pid + L(good), 0, good, 0, 1},
      {"description length beyond the limit", D + pid + "99999", 0, good, 0, 1},
      {"negative parameter", "",
       static_cast<WPARAM>(-static_cast<int64_t>(Digits(D + pid + L(good)))), good, 0, 1},
      {"unreadable description", D + pid + L(good), 0, good, 16, 1},
      {"no dollar sign", "", 0, Address(&ack) + "&19&" + Address(payload.data()), 0, 1},
      {"no ampersand", "", 0, Address(&ack) + "$19$" + Address(payload.data()), 0, 1},
      {"negative length", "", 0, describe("-19", Address(payload.data())), 0, 1},
      {"huge length", "", 0, describe("4000000000", Address(payload.data())), 0, 1},
      {"length just over the limit", "", 0,
       describe(std::to_string(handoff::kMaxPayloadLength + 1), Address(payload.data())), 0, 1},
      {"unreadable payload", "", 0, describe("19", "16"), 0, 1},
      // Windows refuses to read the inaccessible page; Wine reads it as zeros. Either way the
      // player must go on.
      {"payload running past readable memory", "", 0, describe("64", Address(page + 4096 - 8)), 0,
       kAnyAck},
      {"empty payload", "", 0, describe("0", Address(payload.data())), 0, 1},
      {"the receiver's own id", std::to_string(receiverPid.size()) + receiverPid + L(good), 0, good,
       0, 1},
      // Read and acknowledged, but a path of nothing adds and plays nothing.
      {"payload of zero bytes", "", 0, describe("8", Address(zeros.data())), 0, 2},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ack = 1;
    WPARAM wParam = c.wParam;
    if (!c.wParamDigits.empty()) {
      wParam = Digits(c.wParamDigits);
    } else if (wParam == 0) {
      wParam = Digits(D + pid + L(c.description));
    }
    LPARAM lParam = c.lParam ? c.lParam : reinterpret_cast<LPARAM>(c.description.data());
    DWORD_PTR result = 0;
    EXPECT_TRUE(
        SendMessageTimeoutA(main, message, wParam, lParam, SMTO_ABORTIFHUNG, kWait, &result));
    if (c.ackAfter != kAnyAck) {
      EXPECT_EQ(ack, c.ackAfter);
    }
    ASSERT_TRUE(first.running());
  }
  VirtualFree(page, 0, MEM_RELEASE);

  EXPECT_EQ(WindowText(main), caption);
  EXPECT_EQ(ReadListRows(list, 3), rows);
  EXPECT_EQ(InstanceRecordText(), record);
  ForgetInstanceRecord();
}

TEST(HandoffSender, GivesUpOnWindowsThatDoNotAnswer) {
  // No window at all.
  HWND dead =
      CreateWindowA("STATIC", "", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(dead);
  EXPECT_FALSE(SendHandoffMessage(dead, "Lyrafen", "C:\\a.mp3"));

  // A window whose thread is stuck: the send ends after its time-out, while the thread is
  // still stuck, instead of waiting on for it.
  HWND stuck = nullptr;
  HANDLE created = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> ownerStuck{true};
  std::thread owner([&] {
    stuck = CreateWindowA("STATIC", "stuck", WS_OVERLAPPED, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                          nullptr);
    SetEvent(created);
    // Far longer than the send's time-out: a send still waiting then has waited for this.
    WaitForSingleObject(release, 4 * handoff::kSendTimeoutMs);
    ownerStuck = false;
    DestroyWindow(stuck);
  });
  WaitForSingleObject(created, 10000);
  EXPECT_FALSE(SendHandoffMessage(stuck, "Lyrafen", "C:\\a.mp3"));
  EXPECT_TRUE(ownerStuck) << "the send waited until the stuck thread let go";
  SetEvent(release);
  owner.join();
  CloseHandle(created);
  CloseHandle(release);
}

TEST(HandedOverPath, CutInTheMiddleOfACharacterIsSavedAsOneRowThatComesBack) {
  // Another process may hand over any bytes, here a path whose last byte starts a GBK
  // character. Its song name ends the same way and would take the "|" after it as its
  // second byte: the row must still come back as one row with its path, the next row kept.
  PlayerProcess p;
  ASSERT_TRUE(WriteFileBytes(p.file("播放列表.pl"), "b.mp3|C:\\b.mp3\r\n"));
  ASSERT_TRUE(p.start());
  const std::string cut = "C:\\x\\ab\xD6";
  ASSERT_TRUE(SendHandoffMessage(p.mainWindow(), "Lyrafen", cut));
  ASSERT_TRUE(WaitUntil([&] { return ReadListRows(ListOf(p), 3).size() == 2; }));
  PostMessageA(p.control(main_window::kCloseButton), BM_CLICK, 0, 0);
  ASSERT_EQ(p.waitForExit(kWait), 0);
  // The incomplete character is no character: read in the system's code page it becomes a
  // replacement, written back as "?" in the name and the path alike.
  const std::string saved = "ab?|C:\\x\\ab?\r\nb.mp3|C:\\b.mp3\r\n";
  EXPECT_EQ(ReadFileBytes(p.file("播放列表.pl")), saved);

  ASSERT_TRUE(p.start());
  ASSERT_TRUE(WaitUntil([&] { return ReadListRows(ListOf(p), 3).size() == 2; }));
  const auto rows = ReadListRows(ListOf(p), 3);
  EXPECT_EQ(rows[0][1], "ab?");
  EXPECT_EQ(rows[1], (std::vector<std::string>{"2", "b.mp3", "C:\\b.mp3"}));
  PostMessageA(p.control(main_window::kCloseButton), BM_CLICK, 0, 0);
  ASSERT_EQ(p.waitForExit(kWait), 0);
  EXPECT_EQ(ReadFileBytes(p.file("播放列表.pl")), saved);
}
