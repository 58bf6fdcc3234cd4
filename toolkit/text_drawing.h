// Drawing a line of text so that every character shows, supplementary-plane ones (emoji,
// written as a surrogate pair) included.
#pragma once
#include <windows.h>

#include <string_view>

namespace tk {

// Draws `text` in the DC's font, color and background mode like DrawTextW with `format`
// (one line: DT_SINGLELINE, DT_LEFT / DT_CENTER / DT_RIGHT, DT_TOP / DT_VCENTER /
// DT_BOTTOM, clipped to `rect`). A line with a surrogate pair is laid out by Uniscribe with
// font fallback, which joins the pair and finds a face that has its glyph; GDI's own text
// drawing draws each half as a box. Any other line is drawn by DrawTextW, whose font linking
// covers the scripts of the basic plane.
void DrawLineW(HDC dc, std::wstring_view text, const RECT& rect, UINT format);

// True when `text` holds a surrogate pair.
bool HasSurrogatePair(std::wstring_view text);

}  // namespace tk
