// A report list (SysListView32): text columns, rows of text cells, a single full-row
// selection that stays visible, no header and no border. Its rows are the data: nothing
// is kept beside them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "toolkit/control.h"

namespace tk {

struct ListColumn {
  std::string title;
  int width = 0;
};

class ListView : public Control {
 public:
  void create(Form& form, const ControlSpec& spec, const std::vector<ListColumn>& columns);

  int rowCount() const;
  // Both return the new row's index, or -1 when the control refused it. The row's first
  // cell gets `firstCell`, the others are empty.
  int appendRow(const std::string& firstCell = {});
  int insertRow(int index, const std::string& firstCell = {});
  void deleteRow(int index);
  void deleteAllRows();

  std::string cell(int row, int column) const;
  void setCell(int row, int column, const std::string& text);

  // The lowest selected row, or -1.
  int selectedRow() const;
  // n >= 0 selects and focuses row n (any other row loses the selection); an index with
  // no row changes nothing; -1 or less deselects.
  void setSelectedRow(int row);
  // Scrolls the row into view; nothing for an index with no row.
  void scrollIntoView(int row);

  // Many rows at once: painting stops and room for `extraRows` more is made first.
  void beginBulkUpdate(int extraRows);
  void endBulkUpdate();
  // Stops or resumes drawing the list; resuming draws it anew.
  void setRedraw(bool on);

  void setTextColour(COLORREF colour);
  // Both the control's background and the text background.
  void setBackgroundColour(COLORREF colour);

  // Double-click on a row, or Enter.
  std::function<void()> onActivated;
  // Right button on a row or on empty space.
  std::function<void()> onRightClick;
  // A key pressed while the list has the focus (before the list's own handling).
  std::function<void(int key)> onKeyDown;

  bool onNotify(NMHDR* hdr, LRESULT* result) override;

 private:
  bool redrawOn_ = true;
};

}  // namespace tk
