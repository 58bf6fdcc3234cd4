/*
 * Encodes and parses the hand-off's text forms: the wParam digits, the "ack$len&addr" description,
 * the payload with its optional UTF-8 mark and the registry's handle text. Every parser reads its
 * fields through WholeNumber, so a field counts only when all of it is unsigned decimal that fits
 * 64 bits, and each parser then checks its own ranges. EncodeWParam and DecodeWParam are the
 * reverse of each other, as are BuildDescription and ParseDescription, and EncodePayload and
 * DecodePayload.
 */
#include "handoff/handoff_wire.h"

#include <limits>

#include "text/code_page.h"
#include "text/utf8.h"

namespace handoff {

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// All of `s` as an unsigned decimal number: at least one digit, nothing else, no overflow.
static std::optional<uint64_t> WholeNumber(std::string_view s) {
  if (s.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    unsigned digit = static_cast<unsigned>(c - '0');
    // The test comes before the multiply: value * 10 + digit stays within 64 bits exactly when
    // value <= (max - digit) / 10, so twenty nines give nullopt instead of wrapping round.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<uint64_t> EncodeWParam(std::string_view processIdText, size_t descriptionLength) {
  if (processIdText.empty() || processIdText.size() > 9) return std::nullopt;
  // An id of 0 names no process, and DecodeWParam refuses it.
  std::optional<uint64_t> id = WholeNumber(processIdText);
  if (!id || *id == 0) return std::nullopt;
  if (descriptionLength == 0 || descriptionLength > kMaxDescriptionLength) return std::nullopt;
  // Example: id text "1234" and length 17 give "4", "1234", "17", so 4123417. Leading zeros stay
  // in the digit count, so "007" with length 5 gives 30075.
  std::string digits = std::to_string(processIdText.size());
  digits += processIdText;
  digits += std::to_string(descriptionLength);
  // At most 1 + 9 + 2 digits: always fits.
  return WholeNumber(digits);
}

std::optional<WParamFields> DecodeWParam(int64_t wParam) {
  if (wParam <= 0) return std::nullopt;
  std::string s = std::to_string(wParam);
  // The first digit is the id's digit count. For 4123417 that makes d = 4, the id "1234" from the
  // next four digits, and the length 17 from all the digits after them.
  size_t d = static_cast<size_t>(s[0] - '0');
  if (d == 0 || s.size() < 1 + d + 1) return std::nullopt;
  std::optional<uint64_t> pid = WholeNumber(std::string_view(s).substr(1, d));
  std::optional<uint64_t> length = WholeNumber(std::string_view(s).substr(1 + d));
  if (!pid || !length) return std::nullopt;
  if (*pid == 0 || *pid > std::numeric_limits<uint32_t>::max()) return std::nullopt;
  if (*length == 0 || *length > kMaxDescriptionLength) return std::nullopt;
  return WParamFields{static_cast<uint32_t>(*pid), static_cast<size_t>(*length)};
}

std::string BuildDescription(const Description& d) {
  return std::to_string(d.ackAddress) + "$" + std::to_string(d.payloadLength) + "&" +
         std::to_string(d.payloadAddress);
}

std::optional<Description> ParseDescription(std::string_view bytes) {
  size_t end = bytes.find('\0');
  // Example: "100$5&200" followed by a zero byte gives ack 100, length 5 and address 200. A second
  // '$' or '&' lands inside a field and fails WholeNumber.
  if (end != std::string_view::npos) bytes = bytes.substr(0, end);
  size_t dollar = bytes.find('$');
  if (dollar == std::string_view::npos) return std::nullopt;
  size_t amp = bytes.find('&', dollar + 1);
  if (amp == std::string_view::npos) return std::nullopt;
  auto ack = WholeNumber(bytes.substr(0, dollar));
  auto length = WholeNumber(bytes.substr(dollar + 1, amp - dollar - 1));
  auto address = WholeNumber(bytes.substr(amp + 1));
  if (!ack || !length || !address) return std::nullopt;
  if (*ack == 0 || *address == 0) return std::nullopt;
  if (*length == 0 || *length > kMaxPayloadLength) return std::nullopt;
  return Description{*ack, *length, *address};
}

std::string EncodePayload(std::string_view text, unsigned codePage) {
  std::optional<std::string> bytes = text::ToCodePage(text, codePage);
  // The code-page bytes are used only when the conversion gave a result that does not start with
  // the mark; otherwise the mark goes first, then the text's own UTF-8 bytes unchanged.
  if (bytes && bytes->compare(0, kUtf8Mark.size(), kUtf8Mark) != 0) return *bytes;
  std::string payload(kUtf8Mark);
  payload += text;
  return payload;
}

std::string DecodePayload(std::string_view payload, unsigned codePage) {
  // With no zero byte, find gives npos and substr keeps the whole payload.
  payload = payload.substr(0, payload.find('\0'));
  if (payload.substr(0, kUtf8Mark.size()) == kUtf8Mark)
    return text::Utf8(text::Utf16(payload.substr(kUtf8Mark.size())));
  return text::FromCodePage(payload, codePage);
}

int64_t ParseWindowHandleText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // At most one sign is read, so "--5" leaves no digits after it and gives 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  auto magnitude = WholeNumber(text.substr(start, i - start));
  if (!magnitude) return 0;
  constexpr uint64_t kMaxPositive = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // A negative number may have a magnitude one larger than INT64_MAX: "-9223372036854775808" gives
  // INT64_MIN, which negating a positive int64_t cannot produce.
  if (*magnitude > kMaxPositive + (negative ? 1 : 0)) return 0;
  if (negative)
    return *magnitude == kMaxPositive + 1 ? std::numeric_limits<int64_t>::min()
                                          : -static_cast<int64_t>(*magnitude);
  return static_cast<int64_t>(*magnitude);
}

}  // namespace handoff
