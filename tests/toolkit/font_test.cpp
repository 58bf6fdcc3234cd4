// The player's face draws its own Chinese texts and a Western name with glyphs of its own,
// whatever the system's code page: a Western title is never mojibake, a Chinese label
// never boxes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "toolkit/font.h"

namespace {

// These tests mean a system: the Chinese one (936), or the one their run names
// (LYRAFEN_CODE_PAGE, run in that locale). A locale missing from the Wine set-up would leave
// them drawing in another code page and passing for the wrong reason.
TEST(SystemCodePage, IsTheOneThisRunIsFor) {
  const char* page = std::getenv("LYRAFEN_CODE_PAGE");
  EXPECT_EQ(GetACP(), page ? static_cast<UINT>(std::atoi(page)) : 936u)
      << "the locale of this code page is not prepared (tools/wine-env.sh, LYRAFEN_WINE_LOCALE)";
}

TEST(UiFont, DrawsChineseAndWesternTextWithItsOwnGlyphs) {
  LOGFONTW lf{};
  ASSERT_TRUE(GetObjectW(tk::UiFont(), sizeof lf, &lf));
  EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(std::wstring(lf.lfFaceName), tk::UiFontFace());
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, tk::UiFont());
  for (const wchar_t* text : {L"全部循环 状态:播放 正在播放：", L"Björk - Jóga, Mötley Crüe"}) {
    SCOPED_TRACE(testing::Message() << static_cast<const void*>(text));
    const int n = lstrlenW(text);
    std::vector<WORD> glyphs(static_cast<size_t>(n));
    ASSERT_EQ(GetGlyphIndicesW(dc, text, n, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
              static_cast<DWORD>(n));
    for (int i = 0; i < n; ++i) EXPECT_NE(glyphs[i], 0xFFFF) << "character " << i;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
}

}  // namespace
