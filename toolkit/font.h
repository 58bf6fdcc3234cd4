// The player's one text face: "微软雅黑", 12-pixel characters, normal weight, in the
// system's default character set, so the font linking of each system draws every script.
#pragma once
#include <windows.h>

namespace tk {

// Shared for the life of the process; never deleted.
HFONT UiFont();

}  // namespace tk
