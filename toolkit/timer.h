// A periodic timer on a form; a period of 0 switches it off.
#pragma once
#include <windows.h>

#include <functional>

namespace tk {

class Form;

class Timer {
 public:
  void attach(Form& form);
  void setPeriod(int milliseconds);
  int period() const { return period_; }
  std::function<void()> onTick;
  void fire() {
    if (onTick) onTick();
  }

 private:
  Form* form_ = nullptr;
  UINT_PTR id_ = 0;
  int period_ = 0;
};

}  // namespace tk
