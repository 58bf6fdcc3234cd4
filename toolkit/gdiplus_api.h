// GDI+ through its flat interface, as the system headers declare it.
#pragma once
#include <windows.h>
#include <objidl.h>

#include <gdiplus.h>

namespace gdip = Gdiplus::DllExports;
using GpImageHandle = Gdiplus::GpImage*;
