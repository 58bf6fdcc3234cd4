#include "handoff/handoff_sender.h"

#include <memory>

#include "handoff/handoff_wire.h"

std::string OwnProcessIdText;

bool SendHandoffMessage(HWND target, const std::string& name, const std::string& payload) {
  UINT number = RegisterWindowMessageA(name.c_str());
  if (OwnProcessIdText.empty() || OwnProcessIdText == "0")
    OwnProcessIdText = std::to_string(GetCurrentProcessId());
  if (!IsWindow(target)) return false;
  if (number == 0 || payload.empty() || payload.size() > handoff::kMaxPayloadLength) return false;

  // The cell, the description and the payload all stay alive until the send has returned,
  // whether it was answered or timed out.
  auto cell = std::make_unique<volatile char>(1);
  handoff::Description d;
  d.ackAddress = reinterpret_cast<uintptr_t>(cell.get());
  d.payloadLength = payload.size();
  d.payloadAddress = reinterpret_cast<uintptr_t>(payload.data());
  const std::string description = handoff::BuildDescription(d);
  std::optional<uint64_t> wParam = handoff::EncodeWParam(OwnProcessIdText, description.size());
  if (!wParam) return false;

  DWORD_PTR result = 0;
  SendMessageTimeoutA(target, number, static_cast<WPARAM>(*wParam),
                      reinterpret_cast<LPARAM>(description.data()), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                      handoff::kSendTimeoutMs, &result);
  return *cell == 2;
}
