// Saving the list for other programs to open.
#pragma once
#include <string>

// Menu item "保存为M3U8": asks where, then writes every row as an M3U8 playlist (UTF-8,
// song names as extended info). Nothing for an empty list or when the dialog is cancelled;
// a file that cannot be written is told with a message.
void SaveListAsM3u8();
// Writes the rows to `path` as SaveListAsM3u8 does, without a dialog; false when the file
// could not be written whole (a half-written file is removed).
bool WriteListAsM3u8(const std::string& path);
