#include "skin/memory_stream.h"

#include <cstring>
#include <vector>

#include "skin/image_window_class.h"
#include "toolkit/image.h"

// What a MemoryStream and its copies hold together.
struct MemoryStream::Shared {
  HGLOBAL block = nullptr;
  IStream* stream = nullptr;
  bool streamOwnsBlock = false;
  ~Shared() {
    if (stream) stream->Release();
    // A stream made to own its block frees it on release; freeing it here too would free
    // it twice.
    if (block && !streamOwnsBlock) GlobalFree(block);
  }
};

void MemoryStream::FreeBlock() {
  if (!block && !stream) return;
  block = nullptr;
  stream = nullptr;
  shared_.reset();
}

IStream* MemoryStream::CreateStream(std::optional<std::string> data) {
  FreeBlock();
  auto held = std::make_shared<Shared>();
  if (data) {
    held->block = GlobalAlloc(GMEM_FIXED, data->size());
    if (!held->block) return nullptr;
    if (void* p = GlobalLock(held->block)) {
      if (!data->empty()) std::memcpy(p, data->data(), data->size());
      GlobalUnlock(held->block);
    }
    if (CreateStreamOnHGlobal(held->block, FALSE, &held->stream) != S_OK) held->stream = nullptr;
  } else {
    held->block = GlobalAlloc(GMEM_MOVEABLE, 0);
    if (!held->block) return nullptr;
    if (CreateStreamOnHGlobal(held->block, TRUE, &held->stream) == S_OK)
      held->streamOwnsBlock = true;
    else
      held->stream = nullptr;
  }
  block = held->block;
  stream = held->stream;
  shared_ = std::move(held);
  return stream;
}

SIZE_T MemoryStream::GetSize() const { return block ? GlobalSize(block) : 0; }

std::string MemoryStream::GetData() const {
  SIZE_T n = GetSize();
  std::string bytes;
  if (n == 0) return bytes;
  if (const void* p = GlobalLock(block)) {
    bytes.assign(static_cast<const char*>(p), n);
    GlobalUnlock(block);
  }
  return bytes;
}

// Decoded skin images are kept until the process ends, with the memory GDI+ reads them from.
static std::vector<std::unique_ptr<tk::Image>> DecodedImages;

GpImageHandle LoadImageFromData(const std::string& bytes) {
  auto decoded = std::make_unique<tk::Image>(bytes);
  GpImageHandle image = decoded->handle();
  if (!image) return nullptr;
  gdip::GdipImageSelectActiveFrame(image, &FrameDimensionTimeId, 0);
  DecodedImages.push_back(std::move(decoded));
  return image;
}
