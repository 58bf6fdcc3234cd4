#include "toolkit/image.h"

#include <cstring>

namespace tk {

ULONG_PTR StartGdiplus() {
  static ULONG_PTR token = 0;
  if (token) return token;
  // Version 1, no debug callback, background thread and external codecs allowed.
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&token, &input, nullptr);
  return token;
}

void Image::release() {
  // The image goes before the stream it reads from.
  if (image_) gdip::GdipDisposeImage(image_);
  if (stream_) stream_->Release();
  image_ = nullptr;
  stream_ = nullptr;
}

void Image::load(const std::string& bytes) {
  release();
  if (bytes.empty()) return;
  StartGdiplus();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (!block) return;
  if (void* p = GlobalLock(block)) {
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  IStream* stream = nullptr;
  if (CreateStreamOnHGlobal(block, TRUE, &stream) != S_OK) {
    GlobalFree(block);
    return;
  }
  GpImageHandle image = nullptr;
  if (gdip::GdipLoadImageFromStream(stream, &image) != Gdiplus::Ok || !image) {
    stream->Release();  // frees the block too
    return;
  }
  image_ = image;
  stream_ = stream;
}

}  // namespace tk
