/*
 * Reassembles the leading packets of the first Ogg logical stream from in-memory pages by
 * following their lacing values, and walks a Vorbis comment packet's length fields to check each
 * stays inside it.
 */
#include "audiolib/ogg_packets.h"

#include <cstring>

#include "audiolib/byte_order.h"

namespace audiolib {

std::vector<std::vector<uint8_t>> FirstOggPackets(const uint8_t* data, size_t size, int count,
                                                  size_t maxPacketBytes) {
  // The last element is always the packet being gathered; it is dropped before returning.
  std::vector<std::vector<uint8_t>> packets(1);
  size_t pos = 0;
  uint32_t serial = 0;
  bool first = true;
  while (int(packets.size()) <= count && pos + 27 <= size) {
    const uint8_t* page = data + pos;
    if (std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) break;
    const size_t segments = page[26];
    if (pos + 27 + segments > size) break;
    const uint32_t pageSerial = LoadLE32(page + 14);
    if (first) serial = pageSerial;
    first = false;
    size_t body = pos + 27 + segments;
    for (size_t s = 0; s < segments; ++s) {
      const size_t n = page[27 + s];
      if (body + n > size) return {packets.begin(), packets.end() - 1};
      // Pages of other serials interleaved with the first stream are walked past, but their
      // segments are not kept.
      if (pageSerial == serial) {
        std::vector<uint8_t>& p = packets.back();
        // Past maxPacketBytes the rest is dropped, but the lacing still ends the packet: with a
        // cap of 300, segments of 255 and 100 keep 255 + 45 bytes.
        const size_t take = std::min(n, maxPacketBytes - std::min(maxPacketBytes, p.size()));
        p.insert(p.end(), data + body, data + body + take);
        // A segment shorter than 255 bytes ends the packet.
        if (n < 255) {
          if (int(packets.size()) == count) return packets;
          packets.emplace_back();
        }
      }
      body += n;
    }
    pos = body;
  }
  packets.pop_back();  // the one being gathered is incomplete
  return packets;
}

bool IsSoundVorbisCommentPacket(const std::vector<uint8_t>& p) {
  const size_t size = p.size();
  if (size < 7 + 4 || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0) return false;
  size_t at = 7;
  auto length = [&](uint64_t* value) {
    if (at + 4 > size) return false;
    *value = LoadLE32(p.data() + at);
    at += 4;
    return true;
  };
  uint64_t vendor, comments;
  if (!length(&vendor) || vendor > size - at) return false;
  at += size_t(vendor);
  // Each comment needs at least its 4-byte length, so a count above (size - at) / 4 cannot fit;
  // this also bounds the loop below.
  if (!length(&comments) || comments > (size - at) / 4) return false;
  for (uint64_t i = 0; i < comments; ++i) {
    uint64_t n;
    if (!length(&n) || n > size - at) return false;
    at += size_t(n);
  }
  return at < size && (p[at] & 1) != 0;  // the framing bit
}

}  // namespace audiolib
