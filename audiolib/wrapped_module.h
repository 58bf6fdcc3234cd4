// Tracker modules kept compressed, as trackers and module archives have long stored them: a
// gzip stream (.gz, .mdgz) or a ZIP archive holding the module (.mdz, .s3z, .xmz, .itz).
// libopenmpt reads neither wrapper, so the module decoder unpacks the module first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiolib {

// Whether `head` (the first bytes of a file) starts a gzip stream or a ZIP archive.
bool IsWrappedModule(const uint8_t* head, size_t size);

// The file inside a gzip stream, or the first file of a ZIP archive (stored or deflated).
// False when the bytes are neither, are damaged (a bad check sum, a truncated stream, an
// encrypted entry), or the content would be larger than `maxBytes`.
bool UnwrapModule(const uint8_t* bytes, size_t size, size_t maxBytes, std::vector<uint8_t>* out);

}  // namespace audiolib
