/*
 * Turns a FormSpec into a top-level window and sends its messages on to the program's event
 * callbacks. load sets the styles from the spec, creates the window, runs buildControls and then
 * onCreated, and only after that shows the window. Controls registered with adopt get WM_COMMAND,
 * WM_NOTIFY and colour messages, found by their window handle. Timers registered with addTimer are
 * fired by their id on WM_TIMER. The background brush serves both the erasing of the form and the
 * controls' colour replies, so it is recreated whenever the colour changes.
 */
#include "toolkit/form.h"
#include "text/utf8.h"

#include <shellapi.h>

#include "toolkit/control.h"
#include "toolkit/image_button.h"
#include "toolkit/timer.h"

namespace tk {

// THBN_CLICKED: a button of the window's taskbar thumbnail was clicked.
constexpr WORD kThumbnailButtonClicked = 0x1800;

namespace {

// Double-clicks reach the window as their own messages, and the window shows the default
// application icon.
WindowClass FormClass() {
  WindowClass c;
  c.name = Form::kClassName;
  c.style = CS_DBLCLKS;
  c.icon = IDI_APPLICATION;
  return c;
}

}  // namespace

Form::~Form() {
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
}

void Form::load(const FormSpec& spec, bool showIt) {
  background_ = spec.background;
  // A form loaded again (a window closed and opened anew) gives back its last brush.
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  backgroundBrush_ = CreateSolidBrush(background_);
  // WS_CLIPCHILDREN is only the starting style; an image button created on the form clears it
  // again, so that the form paints beneath the button.
  DWORD style = WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  const int w = spec.width, h = spec.height;
  if (spec.frame == FrameStyle::None) {
    style |= WS_POPUP | WS_MINIMIZEBOX | WS_SYSMENU;
  } else {
    style |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  }
  // A popup without an owner gets its own taskbar button; a tool window does not.
  if (!spec.taskbarButton) exStyle |= WS_EX_TOOLWINDOW;
  // When creation fails, no controls are built and onCreated does not run.
  if (!createWindow(FormClass(), exStyle, spec.caption, style, spec.left, spec.top, w, h, nullptr))
    return;
  buildControls();
  if (onCreated) onCreated();
  // The window is checked again here because onCreated may have destroyed it.
  if (showIt && exists()) show(true);
}

void Form::show(bool visible) {
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOW : SW_HIDE);
}

bool Form::visible() const { return hwnd_ && IsWindowVisible(hwnd_); }

void Form::minimise() {
  if (hwnd_) ShowWindow(hwnd_, SW_MINIMIZE);
}

void Form::destroy() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  // The handle is cleared even when the window was already gone, so later calls on the form do
  // nothing.
  hwnd_ = nullptr;
}

void Form::raiseWithoutActivating() {
  if (hwnd_) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

std::string Form::caption() const { return WindowText(hwnd_); }

void Form::setCaption(const std::string& text) {
  if (!hwnd_) return;
  SetWindowTextW(hwnd_, text::Wide(text).c_str());
  if (onCaptionChanged) onCaptionChanged();
}

// Screen coordinates of the whole window, frame included; the result is 0 when there is no window.
int Form::left() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return r.left;
}

int Form::top() const {
  RECT r{};
  if (hwnd_) GetWindowRect(hwnd_, &r);
  return r.top;
}

void Form::moveTo(int l, int t) {
  if (hwnd_) SetWindowPos(hwnd_, nullptr, l, t, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
// The other coordinate is read back, so that only one of them changes.
void Form::setLeft(int l) { moveTo(l, top()); }
void Form::setTop(int t) { moveTo(left(), t); }

void Form::setBackground(COLORREF color) {
  background_ = color;
  if (backgroundBrush_) DeleteObject(backgroundBrush_);
  backgroundBrush_ = CreateSolidBrush(color);
  // Erasing is asked for, so the next WM_ERASEBKGND fills the window with the new brush.
  if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form::enableFileDrop(std::function<void(const std::string&)> handler) {
  dropHandler_ = std::move(handler);
  if (hwnd_) DragAcceptFiles(hwnd_, TRUE);
}

void Form::adopt(Control* control) {
  // A control without a handle is ignored; a second control with the same handle replaces the
  // first.
  if (control && control->handle()) controls_[control->handle()] = control;
}

UINT_PTR Form::addTimer(Timer* timer) {
  // Ids start at 1 and only grow, so an id is never handed out twice.
  UINT_PTR id = nextTimerId_++;
  timers_[id] = timer;
  return id;
}

bool Form::registerHotKey(int id, UINT modifiers, UINT key) {
  if (!hwnd_ || !RegisterHotKey(hwnd_, id, modifiers, key)) return false;
  hotKeys_.push_back(id);
  return true;
}

bool Form::moveFocus(bool backwards) {
  if (!hwnd_) return false;
  HWND from = GetFocus();
  // A focus outside the form's own children counts as none, so the search starts from no control.
  if (from && GetParent(from) != hwnd_) from = nullptr;
  HWND next = GetNextDlgTabItem(hwnd_, from, backwards ? TRUE : FALSE);
  if (!next) return false;
  SetFocus(next);
  // This message tells an image button that the keyboard moved the focus, so it shows its focus
  // mark.
  SendMessageW(next, ImageButton::kFocusByKeyboard, 0, 0);
  return true;
}

bool Form::pressFocusedButton() {
  HWND focus = GetFocus();
  if (!focus || GetParent(focus) != hwnd_) return false;
  // Only a control that answers DLGC_BUTTON gets the click; any other control keeps Enter for
  // itself.
  if (!(SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) return false;
  SendMessageW(focus, BM_CLICK, 0, 0);
  return true;
}

Control* Form::controlFor(HWND child) const {
  auto it = controls_.find(child);
  return it == controls_.end() ? nullptr : it->second;
}

static std::string DroppedPaths(HDROP drop) {
  // One path alone; several paths each followed by CR LF.
  UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::string text;
  for (UINT i = 0; i < count; ++i) {
    UINT n = DragQueryFileW(drop, i, nullptr, 0);
    // n leaves out the terminator, so the buffer gets one more character, and resize then drops
    // it.
    std::wstring path(n + 1, L'\0');
    DragQueryFileW(drop, i, path.data(), n + 1);
    path.resize(n);
    text += text::Utf8(path);
    if (count > 1) text += "\r\n";
  }
  return text;
}

LRESULT Form::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_DESTROY:
      // The hot keys are unregistered while the handle is still valid.
      for (int id : hotKeys_) UnregisterHotKey(hwnd_, id);
      hotKeys_.clear();
      break;
    case WM_NCDESTROY:
      // The controls went with the window; their handles may be given to new windows.
      controls_.clear();
      break;
    case WM_KEYDOWN:
      if (wp == VK_TAB && moveFocus((GetKeyState(VK_SHIFT) & 0x8000) != 0)) return 0;
      if (wp == VK_RETURN && pressFocusedButton()) return 0;
      // Tab and Enter keys that moved no focus and pressed no button fall through, so onKeyDown
      // sees them as it sees system keys.
      [[fallthrough]];
    case WM_SYSKEYDOWN:
      if (onKeyDown && onKeyDown(static_cast<int>(wp))) return 0;
      break;
    case WM_CHAR:
      if (onCharacter && onCharacter(static_cast<int>(wp))) return 0;
      break;
    case WM_APPCOMMAND:
      if (onAppCommand && onAppCommand(GET_APPCOMMAND_LPARAM(lp))) return TRUE;
      break;
    case WM_HOTKEY:
      if (onHotKey) onHotKey(static_cast<int>(wp), HIWORD(lp));
      return 0;
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd_, &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, backgroundBrush_);
      return 1;
    }
    case WM_LBUTTONDOWN:
      // A borderless window is moved by dragging any point no control covers.
      ReleaseCapture();
      SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, 0);
      return 0;
    case WM_RBUTTONUP:
      if (onRightButtonUp) onRightButtonUp();
      return 0;
    case WM_MOVE:
      if (onMoved) onMoved();
      return 0;
    case WM_CLOSE:
      // Without a handler, the default handling destroys the window.
      if (!onCloseRequested) break;
      onCloseRequested();
      return 0;
    case WM_QUERYENDSESSION:
      if (onSessionEnding) onSessionEnding();
      // TRUE lets the session end.
      return TRUE;
    case WM_ENDSESSION:
      // wp is nonzero only when the session really ends, not when the ending was cancelled.
      if (wp && onSessionEnd) onSessionEnd();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE && onGotFocus) onGotFocus();
      break;
    case WM_COMMAND: {
      // A nonzero lp means a control sent the command. Otherwise code 0 is a menu item, and the
      // thumbnail code is a button of the taskbar preview.
      if (lp) {
        if (Control* c = controlFor(reinterpret_cast<HWND>(lp)); c && c->onCommand(HIWORD(wp)))
          return 0;
      } else if ((HIWORD(wp) == 0 || HIWORD(wp) == kThumbnailButtonClicked) && onMenuCommand &&
                 onMenuCommand(LOWORD(wp))) {
        return 0;
      }
      break;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      LRESULT result = 0;
      if (Control* c = controlFor(hdr->hwndFrom); c && c->onNotify(hdr, &result)) return result;
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The control's own brush comes first. Without one, text is drawn on the form's colour and
      // the form's brush fills the rest.
      if (Control* c = controlFor(reinterpret_cast<HWND>(lp))) {
        if (HBRUSH b = c->onColor(reinterpret_cast<HDC>(wp))) return reinterpret_cast<LRESULT>(b);
      }
      SetBkColor(reinterpret_cast<HDC>(wp), background_);
      return reinterpret_cast<LRESULT>(backgroundBrush_);
    }
    case WM_TIMER: {
      // Ids that addTimer never gave out are ignored.
      auto it = timers_.find(static_cast<UINT_PTR>(wp));
      if (it != timers_.end()) it->second->fire();
      return 0;
    }
    case WM_DROPFILES: {
      HDROP drop = reinterpret_cast<HDROP>(wp);
      std::string text = DroppedPaths(drop);
      // The drop handle is released as soon as the paths are copied, so the handler gets only the
      // text.
      DragFinish(drop);
      if (dropHandler_) dropHandler_(text);
      return 0;
    }
    default:
      // RegisterWindowMessage gives numbers from 0xC000 on, and only it does.
      if (msg >= 0xC000 && msg <= 0xFFFF && onRegisteredMessage) onRegisteredMessage(msg, wp, lp);
      break;
  }
  // Every message not answered above gets the base window's handling.
  return Window::handleMessage(msg, wp, lp);
}

}  // namespace tk
