// Whatever another process puts in the hand-off message's parameter and description must
// be refused or read back consistently, never crash or allocate by what it claims.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "handoff/handoff_wire.h"
#include "text/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 8) {
    int64_t wParam;
    std::memcpy(&wParam, data, 8);
    if (auto fields = handoff::DecodeWParam(wParam)) {
      // Every parameter the receiver accepts is one a sender can build, and reads back the
      // same. It is the very number unless its id or length was spelled with leading zeros.
      auto again =
          handoff::EncodeWParam(std::to_string(fields->processId), fields->descriptionLength);
      if (!again) __builtin_trap();
      if (!(handoff::DecodeWParam(static_cast<int64_t>(*again)) == fields)) __builtin_trap();
      const std::string digits = std::to_string(wParam);
      const size_t idDigits = size_t(digits[0] - '0');
      if (static_cast<int64_t>(*again) != wParam && digits[1] != '0' &&
          digits[1 + idDigits] != '0') {
        __builtin_trap();
      }
    }
  }
  // And the other way: an id and a length a sender builds the parameter from read back as
  // themselves.
  if (size >= 2) {
    const std::string idText(reinterpret_cast<const char*>(data) + 1,
                             std::min<size_t>(size - 1, 9));
    if (auto built = handoff::EncodeWParam(idText, data[0])) {
      auto back = handoff::DecodeWParam(static_cast<int64_t>(*built));
      if (!back || back->descriptionLength != data[0] ||
          back->processId != std::strtoul(idText.c_str(), nullptr, 10)) {
        __builtin_trap();
      }
    }
  }
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto d = handoff::ParseDescription(text)) {
    if (d->payloadLength == 0 || d->payloadLength > handoff::kMaxPayloadLength) __builtin_trap();
    if (!(handoff::ParseDescription(handoff::BuildDescription(*d)) == d)) __builtin_trap();
  }
  handoff::ParseWindowHandleText(text);

  // Any payload, from a copy that writes the mark or from one that knows none, reads as
  // some text; that text sent again reads back as itself, at most the mark longer.
  static const unsigned kCodePages[] = {text::kGbk, text::kShiftJis, text::kWestern};
  const unsigned codePage = kCodePages[size ? data[0] % 3 : 0];
  const std::string received = handoff::DecodePayload(text.substr(size ? 1 : 0), codePage);
  const std::string sent = handoff::EncodePayload(received, codePage);
  if (handoff::DecodePayload(sent, codePage) != received) __builtin_trap();
  if (sent.size() > received.size() + handoff::kUtf8Mark.size()) __builtin_trap();
  return 0;
}
