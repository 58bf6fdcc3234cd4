// MPEG audio frames (layers I-III) decoded by the Windows Audio Compression Manager, the
// codec every Windows and Wine installation provides. The frame index, the encoder-delay
// trim and seeking are the portable MPEG decoder's; this only turns frames into samples.
#pragma once
#include <memory>

#include "audiolib/mpeg_decoder.h"

namespace audiolib {

// A frame decoder for `stream`, or null when the system has no codec for it.
std::unique_ptr<MpegFrameDecoder> OpenAcmMpegFrames(const MpegStreamInfo& stream);

}  // namespace audiolib
