// The registered hand-off messages: four parallel lists, one entry per message name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using HandoffCallback = void (*)();

extern std::vector<uint32_t> MessageIds;               // RegisterWindowMessageA's number
extern std::vector<std::string> MessagePayloads;       // last payload received, as bytes
extern std::vector<HandoffCallback> MessageCallbacks;  // run after a payload arrived
extern std::vector<std::string> MessageNames;          // the registered name

// Adds `name` with `callback`. Refused (false, lists unchanged) for an empty name, a name
// already registered, a message number of 0 or already taken, or a callback already taken.
bool RegisterHandoffMessage(const std::string& name, HandoffCallback callback);

// A copy of the last payload stored for `name`; empty when the name is not registered.
std::string GetHandoffPayload(const std::string& name);

// Empties the four lists (exit clean-up).
void ReleaseHandoffMessages();
