// The first packets of an Ogg stream, reassembled from its pages: enough to look at a
// codec's headers before handing the stream to a decoder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiolib {

// The first `count` packets of the logical stream that starts the file, each cut off at
// `maxPacketBytes`. Fewer when the data ends or a page is damaged.
std::vector<std::vector<uint8_t>> FirstOggPackets(const uint8_t* data, size_t size, int count,
                                                  size_t maxPacketBytes);

// Whether a Vorbis comment header's lengths all fit inside the packet (stb_vorbis trusts
// them, and a length past the packet makes it write outside its memory).
bool IsSoundVorbisCommentPacket(const std::vector<uint8_t>& packet);

}  // namespace audiolib
