#include "handoff/on_handoff_received.h"

#include <string>

#include "handoff/message_registry.h"
#include "handoff/single_instance.h"
#include "text/ansi_text.h"

void OnHandoffReceived() {
  std::string payload = GetHandoffPayload(handoff::kMessageName);
  std::string path = payload.substr(0, payload.find('\0'));
  // A payload of nothing but zero bytes names no file: nothing to add or play.
  if (path.empty()) return;
  size_t slash = text::FindLastByte(path, '\\');
  std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
  // Playing the path joins here with the playlist's OpenOutsidePath(path, fileName).
  (void)fileName;
}
