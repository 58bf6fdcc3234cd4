/*
 * Index arithmetic for removing and moving rows. ValidRows gives sorted, unique, in-range indices,
 * which the binary searches in RowAfterRemoval rely on. OrderAfterMove lists old indices in their
 * new order, and NewIndexOf maps an old index through that order.
 */
#include "playlist/row_moves.h"

#include <algorithm>

namespace playlist {

std::vector<int> ValidRows(std::vector<int> rows, int count) {
  rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return r < 0 || r >= count; }),
             rows.end());
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

int RowAfterRemoval(int current, const std::vector<int>& removed) {
  if (current < 0) return -1;
  if (std::binary_search(removed.begin(), removed.end(), current)) return -1;
  const auto above = std::lower_bound(removed.begin(), removed.end(), current) - removed.begin();
  // Each removed row below the current one shifts it up by one. For example, current 5 with
  // removed {1,3,7} gives 5 - 2 = 3.
  return current - static_cast<int>(above);
}

std::vector<int> OrderAfterMove(int count, const std::vector<int>& moved, int before) {
  std::vector<int> order;
  if (count <= 0) return order;
  order.reserve(static_cast<size_t>(count));
  before = std::clamp(before, 0, count);
  std::vector<bool> isMoved(static_cast<size_t>(count), false);
  for (int r : moved)
    if (r >= 0 && r < count) isMoved[static_cast<size_t>(r)] = true;
  bool placed = false;
  auto place = [&] {
    for (int r = 0; r < count; ++r)
      if (isMoved[static_cast<size_t>(r)]) order.push_back(r);
    placed = true;
  };
  for (int r = 0; r < count; ++r) {
    // The moved block goes just before the first unmoved row at or after `before`. For example,
    // count 5, moved {1,3} and before 4 give the order 0,2,1,3,4.
    if (!placed && r >= before && !isMoved[static_cast<size_t>(r)]) place();
    if (!isMoved[static_cast<size_t>(r)]) order.push_back(r);
  }
  // If no unmoved row is at or after `before`, the moved block goes at the end.
  if (!placed) place();
  return order;
}

int NewIndexOf(const std::vector<int>& order, int old) {
  if (old < 0) return -1;
  const auto it = std::find(order.begin(), order.end(), old);
  // An index absent from the order gives -1.
  return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

}  // namespace playlist
