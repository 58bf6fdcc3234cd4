// Rows removed or moved as a group, and the current track's row through it.
#include <gtest/gtest.h>

#include <vector>

#include "playlist/row_moves.h"

namespace {

using Rows = std::vector<int>;

// ValidRows drops negative rows and rows at or past the count, then sorts the rest and removes
// duplicates. With a count of 0, every row is out of range.
TEST(RowMoves, SelectedRowsAreSortedOnceAndInRange) {
  EXPECT_EQ(playlist::ValidRows({3, 1, 3, -1, 9, 0}, 5), (Rows{0, 1, 3}));
  EXPECT_EQ(playlist::ValidRows({}, 5), Rows{});
  EXPECT_EQ(playlist::ValidRows({0}, 0), Rows{});
}

// The current row moves up by one for each removed row above it. It becomes -1 when its own row is
// removed, and stays -1 when nothing was current. Example: current 4, removed {0, 2}: two rows
// above it, so 2.
TEST(RowMoves, TheCurrentRowFollowsItsTrackThroughARemoval) {
  const struct {
    int current;
    Rows removed;
    int after;
  } cases[] = {
      {4, {0, 2}, 2},                     // two above
      {4, {5, 7}, 4},                     // all below
      {4, {1, 4, 6}, -1},                 // its own row goes
      {4, {}, 4},         {-1, {0}, -1},  // none before any start
      {0, {1, 2, 3}, 0},  {9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(playlist::RowAfterRemoval(c.current, c.removed), c.after) << c.current;
}

// OrderAfterMove lists, for each new position, the old row that ends up there; NewIndexOf finds
// where the old current row went. Example "a scattered group down": the unmoved 1, 3, 4 come
// first, then the moved 0 and 2, then 5, so row 3 ends at index 1. When the target is itself a
// moved row (3), the group goes before the next unmoved row, 4.
TEST(RowMoves, MovedRowsKeepTheirOrderAndTheCurrentTrackIsFound) {
  const struct {
    const char* what;
    int count;
    Rows moved;
    int before;
    Rows order;
    int current, currentAfter;
  } cases[] = {
      {"one row down", 5, {0}, 3, {1, 2, 0, 3, 4}, 0, 2},
      {"one row up", 5, {3}, 1, {0, 3, 1, 2, 4}, 1, 2},
      {"to the end", 5, {1}, 5, {0, 2, 3, 4, 1}, 4, 3},
      {"to the top", 5, {4}, 0, {4, 0, 1, 2, 3}, 4, 0},
      {"a scattered group down", 6, {0, 2}, 5, {1, 3, 4, 0, 2, 5}, 3, 1},
      {"a scattered group up", 6, {2, 4}, 1, {0, 2, 4, 1, 3, 5}, 5, 5},
      {"onto itself: nothing moves", 5, {1, 2}, 2, {0, 1, 2, 3, 4}, 2, 2},
      {"before a moved row: before the next unmoved", 5, {1, 3}, 3, {0, 2, 1, 3, 4}, 2, 1},
      {"past the end is the end", 3, {0}, 99, {1, 2, 0}, 0, 2},
      {"before the start is the start", 3, {2}, -4, {2, 0, 1}, 2, 0},
      {"nothing moved", 3, {}, 1, {0, 1, 2}, 1, 1},
      {"no current track", 3, {0}, 3, {1, 2, 0}, -1, -1},
      {"an empty list", 0, {}, 0, {}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Rows order = playlist::OrderAfterMove(c.count, c.moved, c.before);
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(playlist::NewIndexOf(order, c.current), c.currentAfter);
  }
}

}  // namespace
