#include "toolkit/image_button.h"
#include "text/utf8.h"

// After windows.h, which it builds on.
#include <commctrl.h>

#include <cmath>

#include "toolkit/accessible_button.h"
#include "toolkit/form.h"

namespace tk {

namespace {

HWND sharedToolTip = nullptr;

// The record layout that ends with lParam, as every comctl32 version accepts it.
TTTOOLINFOW ToolRecord(HWND control, std::wstring& text) {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.hwnd = control;
  tool.uId = 0;
  tool.lpszText = text.data();
  return tool;
}

void WindowSize(HWND window, int* w, int* h) {
  RECT r{};
  GetWindowRect(window, &r);
  *w = r.right - r.left;
  *h = r.bottom - r.top;
}

}  // namespace

FittedSize FitSize(int iw, int ih, int maxWidth, int maxHeight) {
  int fw = iw, fh = ih;
  if (iw > maxWidth) {
    fw = maxWidth;
    fh = static_cast<int>(std::trunc(static_cast<double>(ih) * maxWidth / iw));
  }
  if (fh > maxHeight) {
    fw = static_cast<int>(std::trunc(static_cast<double>(fw) * maxHeight / fh));
    fh = maxHeight;
  }
  return {fw, fh};
}

RECT ImageRect(ImagePlacement placement, float iw, float ih, int w, int h) {
  switch (placement) {
    case ImagePlacement::Stretch:
      return {0, 0, w, h};
    case ImagePlacement::Fit: {
      FittedSize f = FitSize(static_cast<int>(iw), static_cast<int>(ih), w, h);
      int x = static_cast<int>((w - f.width) / 2.0);
      int y = static_cast<int>((h - f.height) / 2.0);
      return {x, y, x + f.width, y + f.height};
    }
    default:
      return {0, 0, static_cast<int>(iw), static_cast<int>(ih)};
  }
}

ImageButton::~ImageButton() {
  if (snapshot_) DeleteObject(snapshot_);
}

void ImageButton::create(Form& form, const ControlSpec& spec) {
  // Owner-drawn: the button never paints its own face or caption. Transparent and not
  // clipping its siblings, over a form that does not clip its children: the form paints
  // beneath the button first, so the button's paint DC already shows the form when the
  // snapshot is taken.
  createChild(form, "BUTTON", BS_OWNERDRAW | WS_TABSTOP, WS_EX_TRANSPARENT, spec);
  if (!hwnd_) return;
  subclassWindow();
  if (HWND parent = GetParent(hwnd_)) {
    LONG_PTR style = GetWindowLongPtrW(parent, GWL_STYLE);
    if (style & WS_CLIPCHILDREN) SetWindowLongPtrW(parent, GWL_STYLE, style & ~WS_CLIPCHILDREN);
  }
  invalidateUnder();
}

void ImageButton::setImages(std::optional<GpImageHandle> normal, std::optional<GpImageHandle> hover,
                            std::optional<GpImageHandle> pressed,
                            std::optional<GpImageHandle> disabled) {
  const std::optional<GpImageHandle> given[] = {normal, hover, pressed, disabled};
  for (int i = 0; i < 4; ++i)
    if (given[i]) images_[i] = *given[i];
}

GpImageHandle ImageButton::imageForState() const {
  GpImageHandle own = state_ == ButtonState::Normal ? nullptr : image(state_);
  return own ? own : image(ButtonState::Normal);
}

void ImageButton::setToolTip(const std::string& text, int placement) {
  if (!hwnd_) return;
  if (!sharedToolTip) {
    // The tooltip class exists only once common controls are initialised.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    sharedToolTip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, L"", 0, 0, 0, 0, 0, nullptr,
                                    nullptr, nullptr, nullptr);
    SendMessageW(sharedToolTip, TTM_SETMAXTIPWIDTH, 0, 1024);
  }
  toolTipText_ = text;
  std::wstring wide = text::Wide(text);
  TTTOOLINFOW tool = ToolRecord(hwnd_, wide);
  if (hasToolTip_) {
    SendMessageW(sharedToolTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    return;
  }
  hasToolTip_ = true;
  tool.uFlags = TTF_SUBCLASS;
  if ((placement & 1) == 0) tool.uFlags |= TTF_CENTERTIP;
  GetClientRect(hwnd_, &tool.rect);
  SendMessageW(sharedToolTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HWND ImageButton::ToolTipWindow() { return sharedToolTip; }

void ImageButton::move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                       std::optional<int> height, bool noRedraw) {
  if (!hwnd_) return;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  POINT corner{r.left, r.top};
  if (HWND parent = GetParent(hwnd_)) ScreenToClient(parent, &corner);
  UINT flags = SWP_NOZORDER;
  if (noRedraw) flags |= SWP_NOREDRAW;
  if (!x && !y) flags |= SWP_NOMOVE;
  if (!width && !height) flags |= SWP_NOSIZE;
  SetWindowPos(hwnd_, nullptr, x.value_or(corner.x), y.value_or(corner.y),
               width.value_or(r.right - r.left), height.value_or(r.bottom - r.top), flags);
}

void ImageButton::redraw() {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
}

void ImageButton::invalidateUnder() {
  RECT r;
  GetWindowRect(hwnd_, &r);
  // A null parent would mean every window of the desktop to InvalidateRect.
  if (HWND parent = GetParent(hwnd_)) {
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    InvalidateRect(parent, &r, FALSE);
  }
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ImageButton::takeSnapshot(HDC paintDc) {
  int w, h;
  WindowSize(hwnd_, &w, &h);
  if (snapshot_) DeleteObject(snapshot_);
  snapshot_ = CreateCompatibleBitmap(paintDc, w, h);
  HDC memDc = CreateCompatibleDC(paintDc);
  HGDIOBJ kept = SelectObject(memDc, snapshot_);
  BitBlt(memDc, 0, 0, w, h, paintDc, 0, 0, SRCCOPY);
  SelectObject(memDc, kept);
  DeleteDC(memDc);
}

void ImageButton::draw(HDC dc) {
  if (!snapshot_ || !hwnd_) return;  // not painted yet: the first paint shows the state
  int w, h;
  WindowSize(hwnd_, &w, &h);
  HDC target = dc ? dc : GetWindowDC(hwnd_);
  // Composed off-screen and copied in one BitBlt, so a state change never flickers.
  HDC memDc = CreateCompatibleDC(target);
  HBITMAP memBitmap = CreateCompatibleBitmap(target, w, h);
  HGDIOBJ kept = SelectObject(memDc, memBitmap);

  Gdiplus::GpGraphics* g = nullptr;
  gdip::GdipCreateFromHDC(memDc, &g);
  Gdiplus::GpBitmap* background = nullptr;
  gdip::GdipCreateBitmapFromHBITMAP(snapshot_, nullptr, &background);
  if (g && background)
    gdip::GdipDrawImageRect(g, background, 0, 0, static_cast<float>(w), static_cast<float>(h));
  if (background) gdip::GdipDisposeImage(background);

  if (GpImageHandle image = imageForState(); image && g) {
    float iw = 0, ih = 0;
    gdip::GdipGetImageDimension(image, &iw, &ih);
    RECT r = ImageRect(placement_, iw, ih, w, h);
    gdip::GdipDrawImageRect(g, image, static_cast<float>(r.left), static_cast<float>(r.top),
                            static_cast<float>(r.right - r.left),
                            static_cast<float>(r.bottom - r.top));
  }

  // The graphics object goes first: it must be done with the memory DC before the copy.
  if (g) gdip::GdipDeleteGraphics(g);
  // The keyboard's focus: the system's dotted frame just inside the edge, over the image.
  if (showsFocusMark() && w > 2 && h > 2) {
    RECT mark{1, 1, w - 1, h - 1};
    DrawFocusRect(memDc, &mark);
  }
  BitBlt(target, 0, 0, w, h, memDc, 0, 0, SRCCOPY);
  SelectObject(memDc, kept);
  DeleteObject(memBitmap);
  DeleteDC(memDc);
  if (!dc) ReleaseDC(hwnd_, target);
}

void ImageButton::paint(HDC dc) {
  // A fresh snapshot at every paint: it shows what lies beneath at this moment.
  takeSnapshot(dc);
  draw(dc);
}

void ImageButton::setState(ButtonState state, bool forced) {
  if (state_ != state) {
    state_ = state;
    draw();
  } else if (forced) {
    draw();
  }
}

bool ImageButton::onNotify(NMHDR* hdr, LRESULT*) {
  if (hdr->code == NM_CUSTOMDRAW) draw();
  return false;  // the form's own handling follows
}

HBRUSH ImageButton::onColor(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

LRESULT ImageButton::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // For the messages the button itself also handles, the button goes first and the new
  // state is drawn after it.
  switch (msg) {
    case WM_NCPAINT:
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE: {
      LRESULT result = Window::handleMessage(msg, wp, lp);
      if (state_ != ButtonState::Hover && state_ != ButtonState::Pressed) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd_, 0};
        TrackMouseEvent(&track);
        setState(ButtonState::Hover, true);
      }
      return result;
    }
    case WM_MOUSELEAVE: {
      LRESULT result = Window::handleMessage(msg, wp, lp);
      setState(ButtonState::Normal, true);
      return result;
    }
    case WM_LBUTTONDOWN: {
      focusMark_ = false;
      // The focus first: the visual-styles button takes the mouse capture before the focus,
      // and a focus coming from another of the program's windows (the playlist) ends that
      // capture again, so the press would come to nothing.
      if (GetFocus() != hwnd_) SetFocus(hwnd_);
      LRESULT result = Window::handleMessage(msg, wp, lp);
      setState(ButtonState::Pressed, true);
      return result;
    }
    case WM_LBUTTONUP: {
      LRESULT result = Window::handleMessage(msg, wp, lp);
      setState(state_ == ButtonState::Pressed ? ButtonState::Hover : ButtonState::Normal, true);
      return result;
    }
    case WM_ENABLE: {
      LRESULT result = Window::handleMessage(msg, wp, lp);
      setState(wp ? ButtonState::Normal : ButtonState::Disabled, true);
      return result;
    }
    // The button's own focus handling would paint its face: it never sees focus changes.
    case WM_SETFOCUS:
      focused_ = true;
      if (state_ == ButtonState::Pressed) setState(ButtonState::Hover, true);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      focusMark_ = false;
      setState(state_ == ButtonState::Hover ? ButtonState::Normal : state_, true);
      return 0;
    case kFocusByKeyboard:
      focusMark_ = true;
      draw();
      return 0;
    case BM_SETSTATE: {
      LRESULT result = Window::handleMessage(msg, wp, lp);
      if (wp == 1)
        setState(ButtonState::Pressed, false);
      else
        setState(focused_ ? ButtonState::Hover : ButtonState::Normal, false);
      draw();
      return result;
    }
    // A reader names the button by what its tip says, or by its caption without one; the
    // face is an image, so the system's push-button proxy has nothing of its own to read.
    case WM_GETOBJECT:
      if (static_cast<LONG>(lp) == OBJID_CLIENT) {
        std::string name = toolTipText_;
        if (name.empty()) name = WindowText(hwnd_);
        if (LRESULT object = AccessibleButtonResult(hwnd_, name, wp)) return object;
      }
      break;
    case kImagesQuery: {
      LRESULT held = 1;
      for (int i = 0; i < 4; ++i)
        if (images_[i]) held |= LRESULT{2} << i;
      return held;
    }
    case WM_NCDESTROY:
      // The snapshot belongs to the button's window and goes with it.
      if (snapshot_) DeleteObject(snapshot_);
      snapshot_ = nullptr;
      break;
    default:
      break;
  }
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
