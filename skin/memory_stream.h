// The skin's image decoding from bytes: a COM stream over a global memory block (an object
// of the skin's interface, for callers that need one), and the skin images, decoded through
// the toolkit's one path with their first frame made the active one.
#pragma once
#include <windows.h>
// After windows.h, which it builds on.
#include <objidl.h>

#include <memory>
#include <optional>
#include <string>

#include "toolkit/gdiplus_api.h"

class MemoryStream {
 public:
  MemoryStream() = default;
  // Operations in the order of the class's table. Copies share the block and the stream;
  // both are released when the last copy lets go of them.
  ~MemoryStream() { FreeBlock(); }
  MemoryStream Copy() const { return *this; }
  // Lets go of the block and the stream over it.
  void FreeBlock();
  // With data: a fixed block holding a copy of it, read through a stream that does not own
  // the block. Without: an empty, growable stream that owns its block.
  IStream* CreateStream(std::optional<std::string> data = std::nullopt);
  IStream* GetStream() const { return stream; }
  SIZE_T GetSize() const;
  std::string GetData() const;

 private:
  struct Shared;
  HGLOBAL block = nullptr;
  IStream* stream = nullptr;
  std::shared_ptr<Shared> shared_;
};

// Decodes image-file bytes (PNG, JPEG, GIF, ...) as tk::Image does and makes the first frame
// of an animated image the active one. Returns 0 when the bytes do not decode. The image and
// its bytes stay in memory for as long as the process runs, since GDI+ keeps reading them.
GpImageHandle LoadImageFromData(const std::string& bytes);
