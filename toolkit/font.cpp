#include "toolkit/font.h"

namespace tk {

namespace {

int CALLBACK TakeFace(const LOGFONTW* found, const TEXTMETRICW*, DWORD, LPARAM out) {
  // Faces beginning with "@" are the vertical forms of a face.
  if (found->lfFaceName[0] == L'@') return 1;
  *reinterpret_cast<std::wstring*>(out) = found->lfFaceName;
  return 0;
}

// The first installed face of `charset` named `name` (any name when it is empty).
std::wstring InstalledFace(const wchar_t* name, BYTE charset) {
  LOGFONTW wanted{};
  wanted.lfCharSet = charset;
  lstrcpynW(wanted.lfFaceName, name, LF_FACESIZE);
  std::wstring face;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExW(dc, &wanted, TakeFace, reinterpret_cast<LPARAM>(&face), 0);
  ReleaseDC(nullptr, dc);
  return face;
}

}  // namespace

std::wstring UiFontFace() {
  for (const wchar_t* name : {L"微软雅黑", L"Microsoft YaHei"})
    if (!InstalledFace(name, DEFAULT_CHARSET).empty()) return name;
  // Without it (Wine), a face with the Chinese glyphs of the player's own texts; the
  // system's font linking draws what it lacks.
  const std::wstring chinese = InstalledFace(L"", GB2312_CHARSET);
  return chinese.empty() ? L"微软雅黑" : chinese;
}

HFONT UiFont() {
  static HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DRAFT_QUALITY,
                                  VARIABLE_PITCH | FF_SWISS, UiFontFace().c_str());
  return font;
}

}  // namespace tk
