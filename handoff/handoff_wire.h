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
// A command-line text handed over: Windows' longest (32 767 UTF-16 units) in UTF-8, at most
// three bytes a unit, after the three bytes of the mark. Larger claims are refused before
// anything is allocated.
inline constexpr uint64_t kMaxPayloadLength = 3 * 32767 + 3;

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

// The payload is the command-line text in the system's code page, the message every copy
// has always read, whenever the text has an exact form there. A text it cannot hold goes
// as the UTF-8 byte-order mark and the text in UTF-8: a copy that knows no mark reads an
// unplayable path, never a different file.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The payload for a text in UTF-8. Code-page bytes that would begin with the mark go as
// UTF-8 too, so the mark always means UTF-8.
std::string EncodePayload(std::string_view text, unsigned codePage);

// The text, in UTF-8, of a payload: its bytes up to the first zero byte, read as UTF-8
// after the mark (bytes that are not become U+FFFD) and in `codePage` without it.
std::string DecodePayload(std::string_view payload, unsigned codePage);

// The registry's window handle: leading blanks, an optional sign and decimal digits as far
// as they go. Text that spells no number, or a number beyond 64 bits, gives 0.
int64_t ParseWindowHandleText(std::string_view text);

}  // namespace handoff
