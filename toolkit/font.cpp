#include "toolkit/font.h"

namespace tk {

HFONT UiFont() {
  static HFONT font =
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, L"微软雅黑");
  return font;
}

}  // namespace tk
