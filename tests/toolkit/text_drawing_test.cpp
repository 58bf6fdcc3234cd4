// A line with an emoji (a surrogate pair) takes the same place in its rectangle as any other
// line: aligned as asked, centred vertically and cut at the rectangle's edges.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "toolkit/font.h"
#include "toolkit/text_drawing.h"

namespace {

constexpr int kWidth = 240, kHeight = 40;

// A white 32-bit bitmap selected into a memory DC with the player's face, black text.
class Canvas {
 public:
  Canvas() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ =
        CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    oldFont_ = SelectObject(dc_, tk::UiFont());
    std::fill(bits_, bits_ + kWidth * kHeight, 0x00FFFFFFu);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(0, 0, 0));
  }
  ~Canvas() {
    SelectObject(dc_, oldFont_);
    SelectObject(dc_, oldBitmap_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  std::vector<uint32_t> pixels() const {
    GdiFlush();
    return std::vector<uint32_t>(bits_, bits_ + kWidth * kHeight);
  }
  // The smallest rectangle holding every pixel that is no longer white (empty: none).
  RECT ink() const {
    GdiFlush();
    RECT r{kWidth, kHeight, 0, 0};
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if ((bits_[y * kWidth + x] & 0xFFFFFFu) != 0xFFFFFFu) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ oldBitmap_, oldFont_;
  uint32_t* bits_ = nullptr;
};

const wchar_t kLine[] = L"名前 \U0001F3B5 Björk";

TEST(DrawLineW, PlacesALineWithASurrogatePairAsAsked) {
  ASSERT_TRUE(tk::HasSurrogatePair(kLine));
  const RECT box{20, 4, 220, 36};
  const LONG middleX = (box.left + box.right) / 2, middleY = (box.top + box.bottom) / 2;
  struct Case {
    const char* name;
    UINT format;
  } cases[] = {{"left", DT_LEFT}, {"centre", DT_CENTER}, {"right", DT_RIGHT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas;
    tk::DrawLineW(canvas.dc(), kLine, box, c.format | DT_VCENTER | DT_NOPREFIX);
    const RECT ink = canvas.ink();
    ASSERT_LT(ink.left, ink.right) << "nothing drawn";
    EXPECT_GE(ink.left, box.left);
    EXPECT_LE(ink.right, box.right);
    EXPECT_GT(ink.right - ink.left, 40) << "the whole line, not a part of it";
    if (c.format == DT_LEFT) {
      EXPECT_LE(ink.left - box.left, 3);
    } else if (c.format == DT_RIGHT) {
      EXPECT_LE(box.right - ink.right, 3);
    } else {
      EXPECT_NEAR((ink.left + ink.right) / 2, middleX, 3);
    }
    EXPECT_NEAR((ink.top + ink.bottom) / 2, middleY, 4);
  }
}

// The emoji is drawn with its own glyph from the fallback face, not with the box a face
// draws for a character it lacks: the same place with a character no face has (U+2FFFD, a
// code point never assigned) must look different. Without a fallback face (under Wine,
// Symbola named by tools/wine-env.sh) both are the same box.
TEST(DrawLineW, DrawsAnEmojiWithItsGlyphNotTheMissingGlyphsBox) {
  const RECT box{20, 4, 220, 36};
  const auto drawn = [&](const wchar_t* line) {
    Canvas canvas;
    tk::DrawLineW(canvas.dc(), line, box, DT_LEFT | DT_VCENTER | DT_NOPREFIX);
    return canvas.pixels();
  };
  const auto inked = [](const std::vector<uint32_t>& pixels) {
    return std::count(pixels.begin(), pixels.end(), 0x00FFFFFFu) != kWidth * kHeight;
  };
  const std::vector<uint32_t> emoji = drawn(L"\U0001F3B5"), missing = drawn(L"\U0002FFFD");
  ASSERT_TRUE(inked(emoji)) << "nothing drawn";
  ASSERT_TRUE(inked(missing)) << "the missing glyph draws nothing: nothing to tell it from";
  EXPECT_TRUE(emoji != missing) << "the emoji drew as the missing glyph: no fallback face has "
                                   "it (under Wine: fonts-symbola and tools/wine-env.sh)";
}

TEST(DrawLineW, CutsALineWithASurrogatePairAtTheRectangle) {
  Canvas canvas;
  const RECT box{30, 10, 60, 30};
  tk::DrawLineW(canvas.dc(), kLine, box, DT_LEFT | DT_VCENTER);
  const RECT ink = canvas.ink();
  ASSERT_LT(ink.left, ink.right) << "nothing drawn";
  EXPECT_GE(ink.left, box.left);
  EXPECT_LE(ink.right, box.right);
  EXPECT_GE(ink.top, box.top);
  EXPECT_LE(ink.bottom, box.bottom);
}

}  // namespace
