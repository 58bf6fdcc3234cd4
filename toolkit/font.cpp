#include "toolkit/font.h"

namespace tk {

HFONT UiFont() {
  static HFONT font =
      CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DRAFT_QUALITY, VARIABLE_PITCH | FF_SWISS, "微软雅黑");
  return font;
}

}  // namespace tk
