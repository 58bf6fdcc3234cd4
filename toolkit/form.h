// A top-level window built from a form definition, with the events the program handles.
#pragma once
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/window.h"

namespace tk {

class Control;
class Timer;

enum class FrameStyle {
  None,        // no border, no title bar: moved by dragging any uncovered point
  FixedSingle  // title bar with the caption, not resizable
};

struct FormSpec {
  int left = 0, top = 0, width = 0, height = 0;
  std::string caption;
  FrameStyle frame = FrameStyle::None;
  bool taskbarButton = true;
  COLORREF background = RGB(50, 50, 50);
  // Size of the whole window, its frame and title bar included.
};

class Form : public Window {
 public:
  ~Form() override;

  // Creates the window hidden, runs buildControls() and onCreated, then shows it if asked.
  void load(const FormSpec& spec, bool show);
  bool exists() const { return hwnd_ && IsWindow(hwnd_); }

  void show(bool visible = true);
  void hide() { show(false); }
  bool visible() const;
  void minimise();
  void destroy();
  // Brings the window to the top of the z-order without activating, moving or resizing it.
  void raiseWithoutActivating();

  std::string caption() const;
  void setCaption(const std::string& text);
  int left() const;
  int top() const;
  void setLeft(int left);
  void setTop(int top);
  void moveTo(int left, int top);

  COLORREF background() const { return background_; }
  void setBackground(COLORREF color);

  // Accepts files dropped on the window; the handler gets the paths, several ones each
  // followed by CR LF, a single one alone.
  void enableFileDrop(std::function<void(const std::string&)> handler);

  // Events.
  std::function<void()> onCreated;
  std::function<void()> onMoved;
  std::function<void()> onRightButtonUp;
  std::function<void()> onGotFocus;
  // A request to close the window (Alt+F4, the taskbar's "Close", WM_CLOSE from anyone).
  // When set it replaces the default, which would destroy the window.
  std::function<void()> onCloseRequested;
  // Windows is logging off or shutting down: asked first (the program may save and should
  // not refuse), then told it is really ending (the process may be ended right after).
  std::function<void()> onSessionEnding;
  std::function<void()> onSessionEnd;
  // A message registered with RegisterWindowMessage reached the window (another process's
  // request, say); the window then gives it the default handling, as any message.
  std::function<void(UINT message, WPARAM wp, LPARAM lp)> onRegisteredMessage;
  // A menu item the window owns was chosen, or a button of its taskbar thumbnail clicked
  // (WM_COMMAND from either: its id); true when it was taken.
  std::function<bool(int id)> onMenuCommand;
  // setCaption changed the window's title.
  std::function<void()> onCaptionChanged;
  // A key pressed on the form itself, or on a control of it that has no use for that key
  // (a button takes only Space): the form's keys work wherever its focus is. True when
  // the key was taken.
  std::function<bool(int key)> onKeyDown;
  // A character typed on the form (WM_CHAR; Ctrl with a letter gives its control
  // character, Ctrl+O 15); true when taken.
  std::function<bool(int character)> onCharacter;
  // A command of the keyboard's media keys (WM_APPCOMMAND, APPCOMMAND_*); true when taken,
  // else the system offers it to others.
  std::function<bool(int command)> onAppCommand;
  // A hot key registered with registerHotKey was pressed, wherever the focus is: its id and
  // its virtual key.
  std::function<void(int id, int key)> onHotKey;

  // Tab and Shift+Tab move the focus through the form's controls that take it (WS_TABSTOP,
  // visible, enabled), an image button showing its focus mark; Enter presses the focused
  // button, as Space does.

  // Registers a system-wide hot key for this window; false when another program holds it
  // (or there is no window). The window's hot keys go with it.
  bool registerHotKey(int id, UINT modifiers, UINT key);

  // Used by controls and timers.
  void adopt(Control* control);
  UINT_PTR addTimer(Timer* timer);

  static constexpr const char* kClassName = "LyrafenForm";

 protected:
  virtual void buildControls() {}
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  Control* controlFor(HWND child) const;
  // The keyboard's moves of the focus; true when the key was taken.
  bool moveFocus(bool backwards);
  bool pressFocusedButton();

  HBRUSH backgroundBrush_ = nullptr;
  COLORREF background_ = RGB(50, 50, 50);
  std::map<HWND, Control*> controls_;
  std::map<UINT_PTR, Timer*> timers_;
  UINT_PTR nextTimerId_ = 1;
  std::function<void(const std::string&)> dropHandler_;
  std::vector<int> hotKeys_;
};

}  // namespace tk
