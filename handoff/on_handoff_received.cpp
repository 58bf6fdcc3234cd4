#include "handoff/on_handoff_received.h"

#include <string>

#include "handoff/handoff_wire.h"
#include "handoff/message_registry.h"
#include "playlist/adding_tracks.h"
#include "playlist/path_text.h"
#include "text/code_page.h"

void OnHandoffReceived() {
  std::string payload = GetHandoffPayload(handoff::kMessageName);
  // In the system's code page, or UTF-8 after the mark when the sender's path was not.
  std::string path = handoff::DecodePayload(payload, text::SystemCodePage());
  // A payload of nothing but zero bytes names no file: nothing to add or play.
  if (path.empty()) return;
  // The file name alone finds the row, wherever the file lies now. A path ending in "\"
  // has no file name, and an empty search would match the first row of any list.
  std::string searchText = playlist::FileNamePart(path);
  if (searchText.empty()) searchText = path;
  OpenOutsidePath(path, searchText);
}
