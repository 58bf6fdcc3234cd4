// AIFF and uncompressed AIFF-C files: big-endian integer PCM of 8 to 32 bits, and the
// AIFF-C encodings 'NONE'/'twos' (big-endian), 'sowt' (little-endian) and 'fl32'.
#pragma once
#include <memory>

#include "audiolib/decoder.h"
#include "audiolib/pcm_decoder.h"

namespace audiolib {

// Reads an 80-bit IEEE extended float (the sample rate field). NaN/infinite give -1.
double LoadExtended80(const uint8_t* p);

// Finds the COMM and SSND chunks of a FORM AIFF/AIFC source; false when we cannot play it.
bool ParseAiff(ByteSource& source, PcmLayout* layout);

// DecoderOpener for AIFF and AIFF-C files.
std::unique_ptr<Decoder> OpenAiffDecoder(std::shared_ptr<ByteSource> source);

}  // namespace audiolib
