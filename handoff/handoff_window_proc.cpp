/*
 * Receives hand-offs: the main window's registered messages go to ReceiveHandoffMessage, which
 * matches them against the registry and has ReceivePayload fetch the text. ReceivePayload decodes
 * the sender's process id and description length from wParam. It reads the description at lParam's
 * address out of the sender's memory, parses it, then reads the payload it names. Only after both
 * reads succeed does it write 2 into the sender's acknowledgement byte, the value DeliverHandoff
 * tests to report delivery.
 */
#include "handoff/handoff_window_proc.h"

#include "handoff/handoff_wire.h"
#include "handoff/message_registry.h"

HWND MainWindowHandle = nullptr;

void ListenForHandoffs(tk::Form& mainWindow) {
  MainWindowHandle = mainWindow.handle();
  mainWindow.onRegisteredMessage = [](UINT message, WPARAM wParam, LPARAM lParam) {
    ReceiveHandoffMessage(message, wParam, lParam);
  };
}

namespace handoff {

namespace {

// The sender's process, open for reading its memory and writing the acknowledgement.
class SenderProcess {
 public:
  explicit SenderProcess(DWORD id)
      : handle_(OpenProcess(
            PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_VM_OPERATION | PROCESS_QUERY_INFORMATION,
            FALSE, id)) {}
  ~SenderProcess() {
    if (handle_) CloseHandle(handle_);
  }
  SenderProcess(const SenderProcess&) = delete;
  SenderProcess& operator=(const SenderProcess&) = delete;
  bool valid() const { return handle_ != nullptr; }

  // Exactly `size` bytes from `address`, or nothing.
  std::optional<std::string> read(uint64_t address, size_t size) const {
    std::string bytes(size, '\0');
    SIZE_T got = 0;
    // A short read counts as failure, so callers get the full length or nothing.
    if (!ReadProcessMemory(handle_, reinterpret_cast<LPCVOID>(static_cast<uintptr_t>(address)),
                           bytes.data(), size, &got) ||
        got != size)
      return std::nullopt;
    return bytes;
  }

  void writeByte(uint64_t address, char value) const {
    SIZE_T put = 0;
    // The result is not checked: if the write fails, the sender's byte stays at 1 and it reports
    // the hand-off as not delivered.
    WriteProcessMemory(handle_, reinterpret_cast<LPVOID>(static_cast<uintptr_t>(address)), &value,
                       1, &put);
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::optional<std::string> ReceivePayload(WPARAM wParam, LPARAM lParam) {
  std::optional<WParamFields> fields = DecodeWParam(static_cast<int64_t>(wParam));
  if (!fields || lParam == 0) return std::nullopt;
  // Our own memory is never a sender's: a forged id must not make us write into ourselves.
  if (fields->processId == GetCurrentProcessId()) return std::nullopt;
  SenderProcess sender(fields->processId);
  if (!sender.valid()) return std::nullopt;
  auto descriptionBytes =
      sender.read(static_cast<uint64_t>(static_cast<uintptr_t>(lParam)), fields->descriptionLength);
  if (!descriptionBytes) return std::nullopt;
  std::optional<Description> description = ParseDescription(*descriptionBytes);
  if (!description) return std::nullopt;
  auto payload =
      sender.read(description->payloadAddress, static_cast<size_t>(description->payloadLength));
  if (!payload) return std::nullopt;
  // Acknowledged only once the whole payload is here, so the sender's "true" means it.
  sender.writeByte(description->ackAddress, 2);
  return payload;
}

}  // namespace handoff

bool ReceiveHandoffMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // MessageIds, MessagePayloads and MessageCallbacks are read as parallel arrays; the first
  // matching id handles the message.
  for (size_t i = 0; i < MessageIds.size(); ++i) {
    if (MessageIds[i] != message) continue;
    std::optional<std::string> payload = handoff::ReceivePayload(wParam, lParam);
    if (!payload) return false;
    // The payload is stored before the callback runs, so the callback finds it at the same index
    // in MessagePayloads.
    MessagePayloads[i] = std::move(*payload);
    if (HandoffCallback callback = MessageCallbacks[i]) callback();
    return true;
  }
  return false;
}
