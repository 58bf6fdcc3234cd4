#include "toolkit/text_drawing.h"

#include <usp10.h>

namespace tk {

bool HasSurrogatePair(std::wstring_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (IS_HIGH_SURROGATE(text[i]) && IS_LOW_SURROGATE(text[i + 1])) return true;
  return false;
}

void DrawLineW(HDC dc, std::wstring_view text, const RECT& rect, UINT format) {
  const int length = static_cast<int>(text.size());
  RECT r = rect;
  if (!HasSurrogatePair(text)) {
    DrawTextW(dc, text.data(), length, &r, format | DT_SINGLELINE);
    return;
  }
  SCRIPT_STRING_ANALYSIS ssa = nullptr;
  // Glyph room as Uniscribe's documentation asks: one and a half per character, plus 16.
  HRESULT hr = ScriptStringAnalyse(dc, text.data(), length, length * 3 / 2 + 16, -1,
                                   SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, &ssa);
  if (FAILED(hr)) {
    // Boxes for the pair are better than no text at all.
    DrawTextW(dc, text.data(), length, &r, format | DT_SINGLELINE);
    return;
  }
  int width = 0;
  if (const SIZE* size = ScriptString_pSize(ssa)) width = size->cx;
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int height = metrics.tmHeight;
  int x = rect.left;
  if (format & DT_CENTER)
    x = rect.left + (rect.right - rect.left - width) / 2;
  else if (format & DT_RIGHT)
    x = rect.right - width;
  int y = rect.top;
  if (format & DT_VCENTER)
    y = rect.top + (rect.bottom - rect.top - height) / 2;
  else if (format & DT_BOTTOM)
    y = rect.bottom - height;
  // The DC's background mode applies as for DrawTextW: an opaque one fills the text's cells.
  ScriptStringOut(ssa, x, y, ETO_CLIPPED, &rect, 0, 0, FALSE);
  ScriptStringFree(&ssa);
}

}  // namespace tk
