// The hand-off message's numbers as text: the wParam digits, the description
// "ack$len&addr" and the window handle kept in the registry. No Windows dependency, so the
// parsers of what another process sends are tested and fuzzed natively.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace handoff {

// The name the hand-off message is registered under in both copies.
inline constexpr const char* kMessageName = "Lyrafen";

// A description is a few decimal numbers; anything of 100 bytes or more is not ours.
inline constexpr size_t kMaxDescriptionLength = 99;
// A command-line path handed over; larger claims are refused before anything is allocated.
inline constexpr uint64_t kMaxPayloadLength = 32 * 1024;

struct WParamFields {
  uint32_t processId = 0;
  size_t descriptionLength = 0;
  bool operator==(const WParamFields& o) const {
    return processId == o.processId && descriptionLength == o.descriptionLength;
  }
};

// The number whose decimal digits are: the digit count D of the process id, the id in D
// digits, then the description's length. Empty when the id text is not 1 to 9 digits or
// the length is not 1 to kMaxDescriptionLength, or the id is 0.
std::optional<uint64_t> EncodeWParam(std::string_view processIdText, size_t descriptionLength);

// The reverse of EncodeWParam, taking the parameter as the signed number it was sent as.
// Empty for a negative number, a digit count of 0, too few digits, an id of 0 or beyond
// 32 bits, and a length of 0 or beyond kMaxDescriptionLength.
std::optional<WParamFields> DecodeWParam(int64_t wParam);

struct Description {
  uint64_t ackAddress = 0;
  uint64_t payloadLength = 0;
  uint64_t payloadAddress = 0;
  bool operator==(const Description& o) const {
    return ackAddress == o.ackAddress && payloadLength == o.payloadLength &&
           payloadAddress == o.payloadAddress;
  }
};

// "ack$len&addr" with each number in plain decimal.
std::string BuildDescription(const Description& d);

// Reads the bytes up to the first zero byte. Empty unless all three numbers are plain
// decimal digits without sign that fit 64 bits, both addresses are non-zero and the
// length is 1 to kMaxPayloadLength.
std::optional<Description> ParseDescription(std::string_view bytes);

// The registry's window handle: leading blanks, an optional sign and decimal digits as far
// as they go. Text that spells no number, or a number beyond 64 bits, gives 0.
int64_t ParseWindowHandleText(std::string_view text);

}  // namespace handoff
