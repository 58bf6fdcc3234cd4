// The player's one text face: "微软雅黑", 12-pixel characters, normal weight, asked for in
// the system's default character set, so a Western name is never read as Chinese and the
// system's font linking draws every script the face lacks. Where "微软雅黑" is not
// installed (Wine), a face that has the Chinese glyphs of the player's own texts.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// Shared for the life of the process; never deleted.
HFONT UiFont();
// The face UiFont asks for on this system.
std::wstring UiFontFace();

}  // namespace tk
