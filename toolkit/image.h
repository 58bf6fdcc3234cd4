// Images decoded by GDI+ from image-file bytes (PNG, JPEG, GIF, BMP, ...): the one way
// bytes become an image in the program, and GDI+'s one start-up.
#pragma once
#include <string>

#include "toolkit/gdiplus_api.h"

namespace tk {

// Starts GDI+ the first time it is called and gives back its token, the same one every
// time after. GDI+ stays up until the process ends.
ULONG_PTR StartGdiplus();

// An image with the stream and memory GDI+ keeps reading it from, released together.
class Image {
 public:
  Image() = default;
  explicit Image(const std::string& bytes) { load(bytes); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() { release(); }

  // Decodes the bytes in place of the image held before (starting GDI+ if need be); bytes
  // that do not decode, or none, leave no image.
  void load(const std::string& bytes);
  // Null when there is no image.
  GpImageHandle handle() const { return image_; }

 private:
  void release();
  GpImageHandle image_ = nullptr;
  IStream* stream_ = nullptr;  // owns the memory block that holds the bytes
};

}  // namespace tk
