// A drop-down list (COMBOBOX, CBS_DROPDOWNLIST): one of a fixed list of texts, chosen from a
// list that opens below it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk {

class ComboBox : public Control {
 public:
  // `spec.height` is the field's and the open list's together; the field itself is as tall
  // as the font needs.
  void create(Form& form, const ControlSpec& spec, const std::vector<std::string>& items);
  // The chosen item's index, -1 when none is.
  int selected() const;
  void setSelected(int index);
  int itemCount() const;
  // The user chose another item (the new one is selected()).
  std::function<void()> onChange;
  bool onCommand(WORD code) override;
};

}  // namespace tk
