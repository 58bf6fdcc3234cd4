// Rows taken out or moved as a group (a multiple selection), and where the current track's
// row ends up: the counter and navigation follow the track, not the index.
#pragma once
#include <vector>

namespace playlist {

// The rows named, sorted and each once, those outside 0..count-1 left out.
std::vector<int> ValidRows(std::vector<int> rows, int count);

// The current row once the (valid, sorted) rows are removed: -1 when it was one of them
// (or was -1), else moved up by the removed rows above it.
int RowAfterRemoval(int current, const std::vector<int>& removed);

// The order after moving the (valid, sorted) rows, kept in their order, to just before row
// `before` of the old order (`count` for the end; before a moved row means before the
// first unmoved row after it). The result's entry i is the old index of the row now at i;
// the same order when nothing moves.
std::vector<int> OrderAfterMove(int count, const std::vector<int>& moved, int before);

// Where the row that was at `old` stands in `order`; -1 for -1 or a row not in it.
int NewIndexOf(const std::vector<int>& order, int old);

}  // namespace playlist
