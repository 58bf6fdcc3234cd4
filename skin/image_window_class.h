// GDI+ for the whole process, the GUID that picks an image's first frame, and the
// "KivoLoadDialog" window class.
#pragma once
#include <windows.h>

// Filled by GDI+ start-up; GDI+ stays up for the life of the process.
extern ULONG_PTR GdiplusToken;
// GDI+'s time frame dimension, converted from its text form at start-up (all zero until then
// or when the conversion fails).
extern GUID FrameDimensionTimeId;

// Starts GDI+ (the toolkit's one start-up, shared with its picture buttons) and fills
// FrameDimensionTimeId. Runs once at start, before any image is decoded.
void StartImageDecoding();
// Registers "KivoLoadDialog". Runs once at start.
void RegisterImageWindowClass();

// "KivoLoadDialog"'s procedure: on destruction stops the window's worker thread and releases
// its image and memory block; with "KivoHitMove" set, a left press drags the window.
LRESULT CALLBACK ImageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr const char* kImageWindowClassName = "KivoLoadDialog";
constexpr const char* kFrameDimensionTimeText = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
