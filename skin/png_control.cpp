/*
 * Turns ordinary child windows into skinned controls by subclassing them and their parent, and
 * keeps every per-window setting as a named window property. Attach subclasses the parent with
 * ParentProc. ParentProc hands a hollow brush to any control marked with a type, and passes image
 * buttons' custom-draw notifications to DrawButton. AttachImageButton then subclasses the button
 * with ButtonProc, which tracks hover, press, focus and enabled state as a draw state and repaints
 * on each change. Every subclass procedure ends in CallPrevious, which looks up the replaced
 * procedure in a map first and in a window property second.
 */
#include "skin/png_control.h"

#include <commctrl.h>

#include <unordered_map>

#include "skin/memory_stream.h"

// PngControl holds one window handle, which each successful Attach replaces; the methods of this
// shared instance act on the window it attached last.
PngControl SkinButton;

namespace png_control {

// Values are stored as HANDLE and read back as integers; a property that was never set reads as 0,
// which callers treat as absent.
INT_PTR Property(HWND window, const char* name) {
  return reinterpret_cast<INT_PTR>(GetPropA(window, name));
}

void SetPropertyValue(HWND window, const char* name, INT_PTR value) {
  SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}

// Clears the given bits of a window long, then sets others, and returns whether the value changed.
// A non-zero extraFlags is added to a SetWindowPos call that neither moves, sizes, reorders nor
// activates the window.
static bool ChangeLong(HWND window, int index, LONG_PTR clear, LONG_PTR set,
                       std::optional<UINT> extraFlags) {
  LONG_PTR old = GetWindowLongPtrA(window, index);
  LONG_PTR changed = (old & ~clear) | set;
  // An unchanged value means no write and no SetWindowPos.
  if (changed == old) return false;
  SetWindowLongPtrA(window, index, changed);
  if (extraFlags && *extraFlags != 0)
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | *extraFlags);
  return true;
}

bool ChangeStyle(HWND window, LONG_PTR clear, LONG_PTR set, std::optional<UINT> extraFlags) {
  return ChangeLong(window, GWL_STYLE, clear, set, extraFlags);
}

bool ChangeExStyle(HWND window, LONG_PTR clear, LONG_PTR set, std::optional<UINT> extraFlags) {
  return ChangeLong(window, GWL_EXSTYLE, clear, set, extraFlags);
}

namespace {

// The procedures the subclassed windows had before, as their "PngControl_WndProc"
// properties also hold them. Every message of a subclassed window needs its previous
// procedure, and reading a window property is a round trip to the window system on some
// systems: the main window's 30 ms spectrum ticks would pay it 33 times a second.
std::unordered_map<HWND, LONG_PTR>& PreviousProcedures() {
  // Keyed by window handle; CallPrevious removes an entry when its window gets WM_NCDESTROY.
  static std::unordered_map<HWND, LONG_PTR> procedures;
  return procedures;
}

}  // namespace

// The old procedure goes into both the property and the map; the property is the mark that the
// window is already subclassed.
void SubclassOnce(HWND window, WNDPROC procedure) {
  // A window is subclassed once only, so the procedure it had before is never lost.
  if (Property(window, png_property::kWndProc)) return;
  LONG_PTR old = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  SetPropertyValue(window, png_property::kWndProc, old);
  PreviousProcedures()[window] = old;
}

// Falls back to the property when the map has no entry, and to DefWindowProcA when neither holds a
// procedure.
LRESULT CallPrevious(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& known = PreviousProcedures();
  auto it = known.find(window);
  LONG_PTR stored = it != known.end() ? it->second : Property(window, png_property::kWndProc);
  // The window's handle may be given to a new window once this one is gone.
  if (message == WM_NCDESTROY && it != known.end()) known.erase(it);
  auto previous = reinterpret_cast<WNDPROC>(stored);
  if (!previous) return DefWindowProcA(window, message, wParam, lParam);
  return CallWindowProcA(previous, window, message, wParam, lParam);
}

// Marks two areas for repaint without erasing: the parent's area under the control, converted from
// screen to parent client coordinates, and the control itself. This way the parent draws beneath
// the control again.
void InvalidateUnder(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // A null parent would mean every window of the desktop to InvalidateRect.
  if (HWND parent = GetParent(window)) {
    POINT corner{r.left, r.top};
    ScreenToClient(parent, &corner);
    RECT under{corner.x, corner.y, corner.x + w, corner.y + h};
    InvalidateRect(parent, &under, FALSE);
  }
  InvalidateRect(window, nullptr, FALSE);
}

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A custom-draw notification from an image button redraws it from its snapshot; the parent's
    // own procedure still receives the message, and its result is returned.
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header && Property(header->hwndFrom, png_property::kType) == kImageButton &&
          header->code == NM_CUSTOMDRAW)
        DrawButton(header->hwndFrom);
      return CallPrevious(window, message, wParam, lParam);
    }
    case WM_COMMAND: {
      auto control = reinterpret_cast<HWND>(lParam);
      // For WM_COMMAND from a control, lParam is the control's handle and the high word of wParam
      // is the notification code.
      WORD code = HIWORD(wParam);
      // An edit box with a see-through background must be redrawn whole when it scrolls or
      // changes, or old text stays behind.
      if (control && Property(control, png_property::kType) == kTransparentText &&
          (code == EN_VSCROLL || code == EN_HSCROLL || code == EN_CHANGE))
        InvalidateRect(control, nullptr, TRUE);
      return CallPrevious(window, message, wParam, lParam);
    }
    // A control with no type property goes to the previous procedure. Transparent text controls
    // get their stored text color. Every typed control draws text without a background and gets a
    // hollow brush, so the parent's drawing shows through.
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
      auto control = reinterpret_cast<HWND>(lParam);
      auto dc = reinterpret_cast<HDC>(wParam);
      INT_PTR type = Property(control, png_property::kType);
      if (!type) return CallPrevious(window, message, wParam, lParam);
      if (type == kTransparentText)
        SetTextColor(dc, static_cast<COLORREF>(Property(control, png_property::kTextColor)));
      SetBkMode(dc, TRANSPARENT);
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    default:
      return CallPrevious(window, message, wParam, lParam);
  }
}

using State = DrawingState;

static DrawingState StateOf(HWND window) {
  return static_cast<DrawingState>(Property(window, png_property::kDrawState));
}

// An image button is painted only through its own path. Non-client paint and background erase are
// swallowed, so nothing covers the area the snapshot is taken from. Mouse, enable and BM_SETSTATE
// messages go to the previous procedure first; the draw state is set afterwards.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      // The snapshot must come first: DrawButton returns without drawing until a snapshot exists.
      CacheBackground(window, dc);
      DrawButton(window, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_NCPAINT:
      return 0;
    case WM_ERASEBKGND:
      // Reports the background as erased, so the default erase never paints over the parent's
      // drawing.
      return 1;
    case WM_MOUSEMOVE: {
      LRESULT result = CallPrevious(window, message, wParam, lParam);
      DrawingState state = StateOf(window);
      // Acts only on entering: TME_LEAVE is requested once per entry, and a press in progress
      // keeps its Pressed look while the mouse moves.
      if (state != State::Hover && state != State::Pressed) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        SetDrawState(window, State::Hover, true);
      }
      return result;
    }
    case WM_MOUSELEAVE: {
      LRESULT result = CallPrevious(window, message, wParam, lParam);
      SetDrawState(window, State::Normal, true);
      return result;
    }
    case WM_LBUTTONDOWN: {
      LRESULT result = CallPrevious(window, message, wParam, lParam);
      SetDrawState(window, State::Pressed, true);
      return result;
    }
    case WM_LBUTTONUP: {
      LRESULT result = CallPrevious(window, message, wParam, lParam);
      // A release that ends a press shows Hover; any other release shows Normal.
      SetDrawState(window, StateOf(window) == State::Pressed ? State::Hover : State::Normal, true);
      return result;
    }
    case WM_ENABLE: {
      LRESULT result = CallPrevious(window, message, wParam, lParam);
      // A non-zero wParam means the button was enabled.
      SetDrawState(window, wParam ? State::Normal : State::Disabled, true);
      return result;
    }
    // The focus messages are not passed to the previous procedure; they only record the focus flag
    // and adjust the look.
    case WM_SETFOCUS:
      SetPropertyValue(window, png_property::kIsFocus, 1);
      if (StateOf(window) == State::Pressed) SetDrawState(window, State::Hover, true);
      return 0;
    case WM_KILLFOCUS:
      SetPropertyValue(window, png_property::kIsFocus, 0);
      if (StateOf(window) == State::Hover) SetDrawState(window, State::Normal, true);
      return 0;
    case BM_SETSTATE: {
      LRESULT result = CallPrevious(window, message, wParam, lParam);
      // A wParam of 1 is the pushed state. A release returns to Hover if the button has focus,
      // otherwise to Normal. DrawButton then runs even when SetDrawState found nothing to change.
      if (wParam == 1)
        SetDrawState(window, State::Pressed, false);
      else
        SetDrawState(
            window, Property(window, png_property::kIsFocus) ? State::Hover : State::Normal, false);
      DrawButton(window);
      return result;
    }
    case WM_NCDESTROY: {
      // The snapshot belongs to the button; a button that goes away takes it along.
      if (auto cache = reinterpret_cast<HBITMAP>(Property(window, png_property::kCacheBitmap))) {
        DeleteObject(cache);
        // Cleared so that a later DrawButton finds no snapshot and returns.
        SetPropertyValue(window, png_property::kCacheBitmap, 0);
      }
      return CallPrevious(window, message, wParam, lParam);
    }
    default:
      return CallPrevious(window, message, wParam, lParam);
  }
}

}  // namespace png_control

using namespace png_control;

// Fails only when the handle is not a window. A parent that already carries a type property is not
// subclassed with ParentProc.
bool PngControl::Attach(HWND target) {
  if (!IsWindow(target)) return false;
  HWND parent = GetParent(target);
  if (parent && !Property(parent, png_property::kType)) SubclassOnce(parent, ParentProc);
  // The parent paints beneath the control first, so the control's paint DC already shows
  // the parent's drawing when its snapshot is taken.
  ChangeStyle(target, WS_CLIPSIBLINGS, 0);
  ChangeExStyle(target, 0, WS_EX_TRANSPARENT);
  // Clearing WS_CLIPCHILDREN lets the parent's painting reach the area under the control.
  if (parent) ChangeStyle(parent, WS_CLIPCHILDREN, 0);
  window = target;
  return true;
}

void PngControl::SetProperty(const char* name, INT_PTR value) {
  SetPropertyValue(window, name, value);
}

INT_PTR PngControl::GetProperty(const char* name) const { return Property(window, name); }

LRESULT PngControl::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(window, message, wParam, lParam);
}

bool PngControl::IsWindowValid() const { return IsWindow(window) == TRUE; }

// Invalidates without an erase.
void PngControl::Redraw() { InvalidateRect(window, nullptr, FALSE); }

LRESULT PngControl::SendToWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  return Send(message, wParam, lParam);
}

// An invalid target changes nothing. A missing or null normal image is not stored, so any earlier
// normal image stays.
void PngControl::AttachImageButton(HWND target, std::optional<GpImageHandle> normal) {
  if (!Attach(target)) return;
  SetPropertyValue(window, png_property::kType, kImageButton);
  if (normal && *normal)
    SetPropertyValue(window, png_property::kNormalImage, reinterpret_cast<INT_PTR>(*normal));
  // Owner-drawn: the button stops painting itself and its caption is never drawn.
  ChangeStyle(window, 0, BS_OWNERDRAW);
  SubclassOnce(window, ButtonProc);
  // Invalidating the parent's area as well lets the first snapshot capture the parent's drawing
  // beneath the button.
  InvalidateUnder(window);
}

// Only images that are given are stored; nullopt keeps the earlier image. A null handle that is
// given is stored, and ImageForState then falls back to the normal image.
void PngControl::SetImages(std::optional<GpImageHandle> normal, std::optional<GpImageHandle> hover,
                           std::optional<GpImageHandle> pressed,
                           std::optional<GpImageHandle> disabled) {
  auto store = [this](const char* name, std::optional<GpImageHandle> image) {
    if (image) SetPropertyValue(window, name, reinterpret_cast<INT_PTR>(*image));
  };
  store(png_property::kNormalImage, normal);
  store(png_property::kHoverImage, hover);
  store(png_property::kDownImage, pressed);
  store(png_property::kDisableImage, disabled);
}

void PngControl::SetImagesFromData(std::optional<std::string> normal,
                                   std::optional<std::string> hover,
                                   std::optional<std::string> pressed,
                                   std::optional<std::string> disabled) {
  // Bytes that do not decode give a null handle, which SetImages stores like any other given
  // image.
  auto decode = [](const std::optional<std::string>& bytes) -> std::optional<GpImageHandle> {
    if (!bytes) return std::nullopt;
    return LoadImageFromData(*bytes);
  };
  SetImages(decode(normal), decode(hover), decode(pressed), decode(disabled));
}

// DrawButton reads this value on every draw, so it takes effect at the next repaint.
void PngControl::SetBackType(INT_PTR type) {
  SetPropertyValue(window, png_property::kBackType, type);
}
