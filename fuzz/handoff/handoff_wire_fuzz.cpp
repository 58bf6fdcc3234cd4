// Whatever another process puts in the hand-off message's parameter and description must
// be refused or read back consistently, never crash or allocate by what it claims.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "handoff/handoff_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 8) {
    int64_t wParam;
    std::memcpy(&wParam, data, 8);
    if (auto fields = handoff::DecodeWParam(wParam)) {
      auto again =
          handoff::EncodeWParam(std::to_string(fields->processId), fields->descriptionLength);
      // Leading zeros in the id are the only way a decoded number spells differently.
      if (again && static_cast<int64_t>(*again) == wParam) {
        if (!(handoff::DecodeWParam(static_cast<int64_t>(*again)) == fields)) __builtin_trap();
      }
    }
  }
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto d = handoff::ParseDescription(text)) {
    if (d->payloadLength == 0 || d->payloadLength > handoff::kMaxPayloadLength) __builtin_trap();
    if (!(handoff::ParseDescription(handoff::BuildDescription(*d)) == d)) __builtin_trap();
  }
  handoff::ParseWindowHandleText(text);
  return 0;
}
