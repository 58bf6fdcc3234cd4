// The base of every window the toolkit draws itself (forms, transparent labels, picture
// buttons, canvases): one window procedure finds the object a window belongs to and hands it
// each message, and each window class is registered once, the first time a window of it is
// made.
#pragma once
#include <windows.h>

#include <string>

namespace tk {

// How a window class is registered.
struct WindowClass {
  const char* name = nullptr;
  UINT style = 0;
  LPCSTR cursor = IDC_ARROW;  // a system cursor, or null for none
  LPCSTR icon = nullptr;      // a system icon, or null for none
  HBRUSH background = nullptr;
  // Null: the toolkit's own procedure, which hands every message to the window's Window.
  // A class whose windows are made by others, with no object behind them, gives its own.
  WNDPROC procedure = nullptr;
};

// Registers the class the first time its name is given; later calls do nothing, whatever
// they hold.
void RegisterWindowClass(const WindowClass& windowClass);

// The text of any window (its caption, a control's text), or nothing for no window.
std::string WindowText(HWND window);

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  // A window that outlives its object is let go: its messages get the default handling.
  virtual ~Window();

  // Null before the window is made and, for a window that hands its messages to this
  // object, once it is destroyed.
  HWND handle() const { return hwnd_; }

 protected:
  // Makes a window of `windowClass` (registered first if need be) whose every message from
  // WM_NCCREATE on goes to handleMessage (a top-level window's WM_GETMINMAXINFO comes
  // before it). Null when the system refuses it.
  HWND createWindow(const WindowClass& windowClass, DWORD exStyle, const std::string& text,
                    DWORD style, int left, int top, int width, int height, HWND parent);
  // Hands the messages of hwnd_, a window of a system class made by someone else (a BUTTON
  // made by createChild), to handleMessage too; what handleMessage passes on goes to the
  // class's own procedure.
  void subclassWindow();
  // Stops handing the window's messages to this object (the window stays).
  void letGo();
  // Every message of the window; the default handling is the class's own (the system's
  // for a toolkit class). The window's last message, WM_NCDESTROY, is seen here too; the
  // handle is cleared right after it.
  virtual LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp);
  // Painting has one road: a window whose object draws it says so here, and its WM_PAINT,
  // once it reaches Window::handleMessage, is answered by paint() with the paint DC (the
  // one place a paint is begun and ended). Any other window is painted by its class.
  virtual bool paintsItself() const { return false; }
  virtual void paint(HDC /*dc*/) {}

  HWND hwnd_ = nullptr;

 private:
  friend void RegisterWindowClass(const WindowClass& windowClass);
  // How hwnd_'s messages reach this object: not at all (a control of a system class only
  // keeps its handle here), through the toolkit's class procedure, or through a subclass.
  enum class Binding { None, OwnClass, Subclass };
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK SubclassProcedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                            DWORD_PTR self);
  LRESULT dispatch(UINT msg, WPARAM wp, LPARAM lp);
  Binding binding_ = Binding::None;
};

}  // namespace tk
