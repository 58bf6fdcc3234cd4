// PngControl: turns a push button into an image button drawn from (PNG) images over a
// snapshot of what lies beneath it. The object only holds a window handle; everything it
// knows about a control lives in window properties of the control and its parent, so one
// object can skin one control after another.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "toolkit/gdiplus_api.h"

// "PngControl_Type" values.
constexpr INT_PTR kImageButton = 3;
constexpr INT_PTR kTransparentText = 4;

// How an image button places its image ("PngControl_BackType").
enum class BackType : INT_PTR { Natural = 0, Stretch = 1, Fit = 2 };

// Which image an image button shows ("Kivo_DrawState"). (DrawState itself is a system
// macro.)
enum class DrawingState : INT_PTR { Normal = 0, Hover = 1, Pressed = 2, Disabled = 3 };

// Property names, spelled as stored controls and other copies expect them.
namespace png_property {
constexpr const char* kType = "PngControl_Type";
constexpr const char* kWndProc = "PngControl_WndProc";
constexpr const char* kNormalImage = "PngControl_NormalImage";
constexpr const char* kHoverImage = "PngControl_OverlImage";
constexpr const char* kDownImage = "PngControl_DownImage";
constexpr const char* kDisableImage = "PngControl_DisableImage";
constexpr const char* kBackType = "PngControl_BackType";
constexpr const char* kCacheBitmap = "PngControl_CacheBitmap";
constexpr const char* kDrawState = "Kivo_DrawState";
constexpr const char* kIsFocus = "PngControl_IsFoucs";
constexpr const char* kTextColor = "PngControl_TextColor";
constexpr const char* kToolTips = "Kivo_ToolTips";
}  // namespace png_property

class PngControl {
 public:
  PngControl() = default;
  // Operations in the order of the object's table. Destroying or copying an object leaves
  // the controls it skinned as they are.
  ~PngControl() {}
  PngControl Copy() const { return *this; }
  bool Attach(HWND window);
  HWND GetWindow() const { return window; }
  void SetProperty(const char* name, INT_PTR value);
  INT_PTR GetProperty(const char* name) const;
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
  void SetToolTip(const std::string& text, std::optional<int> placement = std::nullopt);
  void Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
            std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
            std::optional<bool> noRedraw = std::nullopt);
  HWND GetHandle() const { return window; }
  bool IsWindowValid() const;
  void Redraw();
  LRESULT SendToWindow(UINT message, WPARAM wParam, LPARAM lParam);
  HWND Create(HWND parent, int x, int y, int width, int height,
              std::optional<std::string> text = std::nullopt);
  void AttachImageButton(HWND window, std::optional<GpImageHandle> normal = std::nullopt);
  void SetImages(std::optional<GpImageHandle> normal = std::nullopt,
                 std::optional<GpImageHandle> hover = std::nullopt,
                 std::optional<GpImageHandle> pressed = std::nullopt,
                 std::optional<GpImageHandle> disabled = std::nullopt);
  void SetImagesFromData(std::optional<std::string> normal = std::nullopt,
                         std::optional<std::string> hover = std::nullopt,
                         std::optional<std::string> pressed = std::nullopt,
                         std::optional<std::string> disabled = std::nullopt);
  void SetBackType(INT_PTR type);

 private:
  HWND window = nullptr;
};

// The program's one image-button object, used to skin the main window.
extern PngControl SkinButton;

// The shared tooltip window of the process, made by the first SetToolTip.
extern HWND ToolTipWindow;

// The routines behind the object: window procedures, drawing and style changes.
namespace png_control {

struct FittedSize {
  int width, height;
};

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Composes the snapshot and the state's image and copies it to dc, or to the window's own
// DC when dc is null. Draws nothing before the button's first paint.
void DrawButton(HWND window, HDC dc = nullptr);
void CacheBackground(HWND window, HDC paintDc);
void SetDrawState(HWND window, DrawingState state, bool forced);
GpImageHandle ImageForState(HWND window);
// Shrinks (never enlarges) iw × ih to fit maxWidth × maxHeight, keeping the aspect ratio.
FittedSize FitSize(int iw, int ih, int maxWidth, int maxHeight);
// Destination rectangle of an image of iw × ih in a w × h button for a placement type.
RECT ImageRect(INT_PTR backType, float iw, float ih, int w, int h);
bool ChangeStyle(HWND window, LONG_PTR clear, LONG_PTR set, std::optional<UINT> extraFlags = {});
bool ChangeExStyle(HWND window, LONG_PTR clear, LONG_PTR set, std::optional<UINT> extraFlags = {});
void SubclassOnce(HWND window, WNDPROC procedure);
void InvalidateUnder(HWND window);
LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A property as a pointer-sized number; absent reads as 0.
INT_PTR Property(HWND window, const char* name);
void SetPropertyValue(HWND window, const char* name, INT_PTR value);

}  // namespace png_control
