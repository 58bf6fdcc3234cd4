#include "skin/image_window_class.h"

#include <objbase.h>

#include <cstring>
#include <vector>

#include "text/utf8.h"
#include "toolkit/image.h"
#include "toolkit/window.h"

ULONG_PTR GdiplusToken = 0;
GUID FrameDimensionTimeId{};

void StartImageDecoding() {
  // The toolkit's start-up: its picture buttons and the skin's images share one GDI+.
  GdiplusToken = tk::StartGdiplus();

  // MinGW declares FrameDimensionTime without defining it, so the GUID is taken from its
  // text form here instead of from the import library.
  std::memset(&FrameDimensionTimeId, 0, sizeof FrameDimensionTimeId);
  std::wstring wide = text::Wide(kFrameDimensionTimeText);
  CLSIDFromString(wide.data(), &FrameDimensionTimeId);
}

void RegisterImageWindowClass() {
  // Its windows are made by others, without an object behind them: the class keeps its own
  // procedure.
  tk::WindowClass imageClass;
  imageClass.name = kImageWindowClassName;
  imageClass.style = CS_HREDRAW | CS_VREDRAW;
  imageClass.cursor = IDC_ARROW;
  imageClass.background = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  imageClass.procedure = ImageWindowProc;
  tk::RegisterWindowClass(imageClass);
}

LRESULT CALLBACK ImageWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: {
      // The window owns its worker, its image and the bytes the image is read from; the
      // image goes before its bytes.
      if (HANDLE thread = GetPropW(window, L"Kivo_Thread")) {
        TerminateThread(thread, 0);
        CloseHandle(thread);
      }
      if (HANDLE image = GetPropW(window, L"Kivo_Image"))
        gdip::GdipDisposeImage(static_cast<GpImageHandle>(image));
      if (HANDLE block = GetPropW(window, L"Kivo_Stream")) GlobalFree(block);
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_LBUTTONDOWN: {
      LRESULT result = DefWindowProcW(window, message, wParam, lParam);
      if (reinterpret_cast<INT_PTR>(GetPropW(window, L"KivoHitMove")) == 1) {
        ReleaseCapture();
        SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      }
      return result;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}
