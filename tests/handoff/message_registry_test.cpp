// The hand-off message registry and the main window's answer to hand-off messages,
// in-process.
#include <gtest/gtest.h>

#include "handoff/handoff_window_proc.h"
#include "handoff/message_registry.h"
#include "toolkit/form.h"

namespace {
void CallbackA() {}
void CallbackB() {}
void CallbackC() {}

void ExpectListsInStep(size_t n) {
  EXPECT_EQ(MessageIds.size(), n);
  EXPECT_EQ(MessagePayloads.size(), n);
  EXPECT_EQ(MessageCallbacks.size(), n);
  EXPECT_EQ(MessageNames.size(), n);
}
}  // namespace

TEST(MessageRegistry, RefusesWhatIsAlreadyTaken) {
  ReleaseHandoffMessages();
  struct Case {
    const char* name;
    HandoffCallback callback;
    bool accepted;
    size_t entriesAfter;
  } cases[] = {
      {"Lyrafen", CallbackA, true, 1},
      {"Lyrafen", CallbackB, false, 1},      // the same name again
      {"", CallbackC, false, 1},             // no name
      {"LYRAFEN", CallbackC, false, 1},      // another spelling, but the same message number
      {"LyrafenTest", CallbackA, false, 1},  // a callback already taken
      {"LyrafenTest", CallbackC, true, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegisterHandoffMessage(c.name, c.callback), c.accepted) << c.name;
    ExpectListsInStep(c.entriesAfter);
  }
  EXPECT_EQ(MessageNames[0], "Lyrafen");
  EXPECT_EQ(MessageCallbacks[0], &CallbackA);
  EXPECT_EQ(MessageIds[0], RegisterWindowMessageA("Lyrafen"));
  EXPECT_EQ(GetHandoffPayload("Lyrafen"), "");
  EXPECT_EQ(GetHandoffPayload("not registered"), "");
  ReleaseHandoffMessages();
  ExpectListsInStep(0);
}

namespace {
int callbackRuns = 0;
void CountingCallback() { ++callbackRuns; }
}  // namespace

TEST(HandoffReceiver, TheMainFormHandsOnlyHandoffMessagesToTheRegistry) {
  ReleaseHandoffMessages();
  tk::Form form;
  tk::FormSpec spec;
  spec.width = spec.height = 40;
  form.load(spec, false);
  ASSERT_TRUE(form.exists());
  ListenForHandoffs(form);
  EXPECT_EQ(MainWindowHandle, form.handle());
  ASSERT_TRUE(RegisterHandoffMessage("Lyrafen", CountingCallback));

  // A hand-off message claiming to come from this very process is not read; the form
  // answers it as any message.
  std::string pid = std::to_string(GetCurrentProcessId());
  WPARAM forged = std::stoull(std::to_string(pid.size()) + pid + "12");
  char description[] = "1$1&1";
  UINT number = RegisterWindowMessageA("Lyrafen");
  EXPECT_EQ(SendMessageA(form.handle(), number, forged, reinterpret_cast<LPARAM>(description)), 0);
  EXPECT_FALSE(ReceiveHandoffMessage(number, forged, reinterpret_cast<LPARAM>(description)));
  // Another registered message, and one of the form's own range, are no hand-offs.
  EXPECT_FALSE(ReceiveHandoffMessage(RegisterWindowMessageA("LyrafenOther"), forged, 0));
  EXPECT_FALSE(ReceiveHandoffMessage(WM_USER + 5, forged, 0));
  EXPECT_EQ(callbackRuns, 0);
  EXPECT_EQ(GetHandoffPayload("Lyrafen"), "");

  form.destroy();
  ReleaseHandoffMessages();
}
