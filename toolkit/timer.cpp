/*
 * Binds a timer to a form, which hands back its id; setPeriod clamps negatives to 0, then sets or
 * kills the window's timer.
 */
#include "toolkit/timer.h"

#include "toolkit/form.h"

namespace tk {

void Timer::attach(Form& form) {
  form_ = &form;
  id_ = form.addTimer(this);
}

void Timer::setPeriod(int ms) {
  period_ = ms < 0 ? 0 : ms;
  // Before attach, or while the form has no window, only the period is kept.
  if (!form_ || !form_->handle()) return;
  if (period_ == 0)
    KillTimer(form_->handle(), id_);
  else
    SetTimer(form_->handle(), id_, static_cast<UINT>(period_), nullptr);
}

}  // namespace tk
