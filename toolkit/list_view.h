// A report list (SysListView32) over rows kept elsewhere: the control holds only the row
// count, the selection and the focus (owner data), and asks `cellText` for a cell's text
// whenever it draws one or is asked for it. Text columns, a full-row selection of one row or
// several (Shift, Ctrl) that stays visible, rows dragged with the mouse, no header and no
// border.
#pragma once
#include <functional>
#include <string>
#include <string_view>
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

  // The text of a cell of a row that exists; the view must stay valid until the next call.
  std::function<std::string_view(int row, int column)> cellText;
  // The column whose text typing letters in the list looks for.
  int findColumn = 0;

  int rowCount() const;
  // The owner of the rows tells the control what changed. Rows added at the end:
  void setRowCount(int count);
  // `count` rows put in at `index`: the selection and focus move down with their rows.
  void rowsInserted(int index, int count);
  // One row taken out: the selection and focus below it move up (a selected row goes).
  void rowRemoved(int index);
  void allRowsRemoved();
  // Rows whose text changed are drawn anew.
  void redrawRows(int first, int last);
  void redrawVisibleRows();

  // The lowest selected row, or -1.
  int selectedRow() const;
  // Every selected row, lowest first.
  std::vector<int> selectedRows() const;
  // Exactly these rows selected, the first of them focused.
  void selectRows(const std::vector<int>& rows);
  // n >= 0 selects and focuses row n (any other row loses the selection); an index with
  // no row changes nothing; -1 or less deselects.
  void setSelectedRow(int row);
  // Scrolls the row into view; nothing for an index with no row.
  void scrollIntoView(int row);

  // Stops or resumes drawing the list; resuming draws it anew.
  void setRedraw(bool on);

  void setTextColor(COLORREF color);
  // Both the control's background and the text background.
  void setBackgroundColor(COLORREF color);

  // Double-click on a row, or Enter.
  std::function<void()> onActivated;
  // Right button on a row or on empty space.
  std::function<void()> onRightClick;
  // A key pressed while the list has the focus (before the list's own handling).
  std::function<void(int key)> onKeyDown;
  // Selected rows dragged with the mouse and let go over row `target` (the row count when
  // let go below the last row).
  std::function<void(int target)> onRowsDropped;

  bool onNotify(NMHDR* hdr, LRESULT* result) override;

 protected:
  LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  bool dragging_ = false;
  // Typing letters in the list: the next row whose `findColumn` cell starts with them (ASCII
  // letters without regard to case, every other character exactly).
  int findRowStartingWith(std::string_view prefix, int start, bool wrap) const;
  void copyCellText(int row, int column, char* buffer, int size) const;
};

}  // namespace tk
