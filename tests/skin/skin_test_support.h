// GDI+ and the skin fixtures for the skin tests.
#pragma once
#include <windows.h>

#include <string>

#include "skin/image_window_class.h"
#include "skin/memory_stream.h"
#include "skin/skin_images.h"
#include "tests/support/test_paths.h"

namespace skintest {

// GDI+ and the window classes, once per test program.
inline void StartOnce() {
  static bool done = false;
  if (done) return;
  StartImageDecoding();
  RegisterImageWindowClass();
  done = true;
}

inline std::string Fixture(const std::string& name) {
  return testsupport::BinaryDir() + "\\tests\\skin\\fixtures\\" + name;
}

inline GpImageHandle FixtureImage(const std::string& name) {
  return LoadImageFromData(ReadImageFile(Fixture(name)));
}

}  // namespace skintest
