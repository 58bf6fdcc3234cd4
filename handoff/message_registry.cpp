/*
 * Keeps the registered hand-off messages as four parallel vectors, where index i of each list
 * describes the same message. Registration appends to all four together, and a lookup finds the
 * name's index and reads the payload at that index.
 */
#include "handoff/message_registry.h"

#include <windows.h>

#include <algorithm>

#include "text/utf8.h"

std::vector<uint32_t> MessageIds;
std::vector<std::string> MessagePayloads;
std::vector<HandoffCallback> MessageCallbacks;
std::vector<std::string> MessageNames;

template <typename T>
static bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool RegisterHandoffMessage(const std::string& name, HandoffCallback callback) {
  if (name.empty() || Contains(MessageNames, name)) return false;
  // Names differing only in case get the same number from the system.
  uint32_t number = RegisterWindowMessageW(text::Wide(name).c_str());
  if (number == 0 || Contains(MessageIds, number)) return false;
  if (Contains(MessageCallbacks, callback)) return false;
  MessageIds.push_back(number);
  MessageNames.push_back(name);
  MessageCallbacks.push_back(callback);
  // The payload starts empty. Pushing one item to each of the four lists keeps their indices
  // matched.
  MessagePayloads.emplace_back();
  return true;
}

std::string GetHandoffPayload(const std::string& name) {
  auto it = std::find(MessageNames.begin(), MessageNames.end(), name);
  // An unregistered name gives an empty string, the same as a registered name that has no payload
  // yet.
  if (it == MessageNames.end()) return {};
  return MessagePayloads[static_cast<size_t>(it - MessageNames.begin())];
}

void ReleaseHandoffMessages() {
  MessageIds.clear();
  MessagePayloads.clear();
  MessageCallbacks.clear();
  MessageNames.clear();
}
