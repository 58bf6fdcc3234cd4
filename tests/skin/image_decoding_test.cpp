// GDI+ start-up, the first-frame GUID, MemoryStream and decoding images from bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/skin/skin_test_support.h"
#include "toolkit/image.h"

namespace {

using skintest::Fixture;
using skintest::StartOnce;

// The checks below depend on StartOnce having run first; a nonzero token shows that GDI+ start-up
// has happened.
TEST(ImageWindowClass, FrameDimensionTimeIdHoldsTheGuidsSixteenBytes) {
  StartOnce();
  const unsigned char expected[16] = {0x6D, 0xBD, 0xED, 0x6A, 0xB5, 0x3F, 0x8A, 0x41,
                                      0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72};
  // memcmp compares the raw bytes stored at FrameDimensionTimeId, so the expected array lists them
  // in memory order, not in the GUID's printed field order.
  EXPECT_EQ(std::memcmp(&FrameDimensionTimeId, expected, 16), 0);
  EXPECT_NE(GdiplusToken, 0u);
  // One GDI+ for the skin and the toolkit's picture buttons: no second start-up.
  EXPECT_EQ(GdiplusToken, tk::StartGdiplus());
}

TEST(ImageWindowClass, IsRegisteredWithItsProcedure) {
  StartOnce();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The class is looked up in the executable's own module, so it must have been registered under
  // that instance handle. ASSERT stops the test here, because wc would be meaningless without it.
  ASSERT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), L"KivoLoadDialog", &wc));
  EXPECT_EQ(wc.lpfnWndProc, &ImageWindowProc);
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
}

// Thread body that never returns by itself, so its handle becomes signalled only if something
// outside ends the thread.
DWORD WINAPI SleepForever(void*) {
  Sleep(INFINITE);
  return 0;
}

TEST(ImageWindowClass, DestroyingAWindowStopsItsWorkerAndIsQuietWithoutOne) {
  StartOnce();
  // This window has no properties set, so destroying it covers the path with no worker, stream or
  // image to release, and DestroyWindow must still succeed.
  HWND bare = CreateWindowExA(0, "KivoLoadDialog", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(DestroyWindow(bare));

  HWND owner = CreateWindowExA(0, "KivoLoadDialog", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HANDLE worker = CreateThread(nullptr, 0, SleepForever, nullptr, 0, nullptr);
  HANDLE watch = nullptr;
  // A separate handle with SYNCHRONIZE access lets the test wait on the thread even if window
  // teardown closes the handle stored in the property.
  DuplicateHandle(GetCurrentProcess(), worker, GetCurrentProcess(), &watch, SYNCHRONIZE, FALSE, 0);
  SetPropA(owner, "Kivo_Thread", worker);
  // A 64-byte fixed block and a decoded image sit beside the worker, so teardown meets all three
  // properties at once.
  SetPropA(owner, "Kivo_Stream", GlobalAlloc(GMEM_FIXED, 64));
  SetPropA(owner, "Kivo_Image", skintest::FixtureImage("half.png"));
  DestroyWindow(owner);
  // The wait is bounded to five seconds. WAIT_OBJECT_0 means the sleeping thread has ended, and
  // only the window's destruction could have caused that here.
  EXPECT_EQ(WaitForSingleObject(watch, 5000), WAIT_OBJECT_0);
  CloseHandle(watch);
}

TEST(LoadImageFromData, DecodesPngJpegAndGifAndRefusesWhatIsNotAnImage) {
  StartOnce();
  const struct {
    const char* file;
    bool decodes;
  } cases[] = {
      {"half.png", true},       {"anim.gif", true},  {"empty.png", false},
      {"truncated.png", false}, {"text.png", false},
  };
  // Only whether a non-null handle came back is checked. The file name is streamed into the
  // failure message to tell the cases apart.
  for (const auto& c : cases) {
    GpImageHandle image = LoadImageFromData(ReadImageFile(Fixture(c.file)));
    EXPECT_EQ(image != nullptr, c.decodes) << c.file;
  }
  // Empty input must give null rather than an image with no size.
  EXPECT_EQ(LoadImageFromData(std::string()), nullptr);
  std::string jpeg = ReadImageFile(testsupport::BuiltAppDir() + "\\images\\Volume.jpg");
  // This ASSERT keeps a missing file from showing up as a decoding failure.
  ASSERT_FALSE(jpeg.empty());
  EXPECT_NE(LoadImageFromData(jpeg), nullptr);
}

TEST(LoadImageFromData, AnAnimatedGifShowsItsFirstFrame) {
  StartOnce();
  GpImageHandle image = LoadImageFromData(ReadImageFile(Fixture("anim.gif")));
  ASSERT_NE(image, nullptr);
  UINT frames = 0;
  // The frame count is read along the same GUID checked in the first test. Two frames show the
  // whole animation was loaded.
  gdip::GdipImageGetFrameCount(image, &FrameDimensionTimeId, &frames);
  EXPECT_EQ(frames, 2u);
  Gdiplus::ARGB argb = 0;
  // A red pixel at (3, 3) shows that the first frame is the active one after loading.
  gdip::GdipBitmapGetPixel(static_cast<Gdiplus::GpBitmap*>(image), 3, 3, &argb);
  EXPECT_EQ(argb, 0xFFFF0000u);  // red, the first frame
}

// Reads 64-byte chunks from the current position until Read stops returning S_OK or returns zero
// bytes. It therefore returns all the data only when the stream starts at offset zero.
std::string ReadAll(IStream* stream) {
  std::string bytes;
  char buffer[64];
  ULONG got = 0;
  while (stream->Read(buffer, sizeof buffer, &got) == S_OK && got > 0) bytes.append(buffer, got);
  return bytes;
}

TEST(MemoryStream, StreamStartsAtTheBeginningAndHoldsTheData) {
  // The embedded NUL and 0xFF byte, with the explicit length 10, check that binary data is kept
  // whole instead of being cut at the first zero.
  const std::string data("PNG\0bytes\xff", 10);
  MemoryStream memory;
  IStream* stream = memory.CreateStream(data);
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(memory.GetStream(), stream);
  EXPECT_EQ(ReadAll(stream), data);
  EXPECT_EQ(memory.GetSize(), data.size());
  EXPECT_EQ(memory.GetData(), data);

  // A second stream replaces the first.
  memory.CreateStream(std::string("xyz"));
  EXPECT_EQ(memory.GetData(), "xyz");
  // FreeBlock clears the stream, the size and the data together.
  memory.FreeBlock();
  EXPECT_EQ(memory.GetSize(), 0u);
  EXPECT_EQ(memory.GetStream(), nullptr);
  EXPECT_EQ(memory.GetData(), "");
}

TEST(MemoryStream, CopiesShareTheBlockAndOutliveEachOther) {
  MemoryStream first;
  first.CreateStream(std::string("shared"));
  {
    // Copy hands back the same stream pointer, not a new stream.
    MemoryStream copy = first.Copy();
    EXPECT_EQ(copy.GetStream(), first.GetStream());
    EXPECT_EQ(copy.GetData(), "shared");
  }
  // The copy's end did not free what the original still uses.
  EXPECT_EQ(first.GetData(), "shared");
  // Copy construction shares the block as well: after the original frees it, this holder still
  // reads the bytes.
  MemoryStream second = first;
  first.FreeBlock();
  EXPECT_EQ(second.GetData(), "shared");
}

TEST(MemoryStream, WithoutDataGivesAnEmptyWritableStream) {
  MemoryStream memory;
  // With no data there is still a stream, and the three-byte write checks that it can grow from
  // empty.
  IStream* stream = memory.CreateStream();
  ASSERT_NE(stream, nullptr);
  ULONG written = 0;
  EXPECT_EQ(stream->Write("abc", 3, &written), S_OK);
  EXPECT_EQ(written, 3u);
  memory.CreateStream(std::string("again"));  // lets go of the self-owning stream once
  EXPECT_EQ(memory.GetData(), "again");
}

}  // namespace
