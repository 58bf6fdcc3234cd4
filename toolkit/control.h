// Base of every child control: a real child window found by place and text.
#pragma once
#include <windows.h>

#include <string>

#include "toolkit/window.h"

namespace tk {

class Form;

// Geometry and text as given in a form definition.
struct ControlSpec {
  int left = 0, top = 0, width = 0, height = 0;
  std::string text;
  bool visible = true;
};

// A control of a system class (BUTTON, STATIC, ...) only keeps its window's handle; one of
// a toolkit class gets its window's messages in handleMessage.
class Control : public Window {
 public:
  Form* form() const { return form_; }

  void show(bool visible = true);
  void hide() { show(false); }
  bool visible() const;

  std::string text() const;
  void setText(const std::string& text);

  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void setLeft(int left);
  void setWidth(int width);
  void setBounds(int left, int top, int width, int height);

  // Called by the owning form for messages addressed to this control.
  virtual bool onCommand(WORD /*code*/) { return false; }
  virtual bool onNotify(NMHDR* /*hdr*/, LRESULT* /*result*/) { return false; }
  // WM_CTLCOLOR* for this control: return a brush to take over, or nullptr.
  virtual HBRUSH onColor(HDC /*dc*/) { return nullptr; }

 protected:
  // Fills the control's whole area with its form's background color (black before it has a
  // form): the toolkit's controls are drawn over their form as if they had no background.
  void fillWithFormBackground(HDC dc) const;
  // Creates the child window, of a system class or of one of the toolkit's, and registers
  // it with the form.
  void createChild(Form& form, const char* systemClass, DWORD style, DWORD exStyle,
                   const ControlSpec& spec);
  void createChild(Form& form, const WindowClass& toolkitClass, DWORD style, DWORD exStyle,
                   const ControlSpec& spec);
  Form* form_ = nullptr;

 private:
  RECT rectInParent() const;
};

}  // namespace tk
