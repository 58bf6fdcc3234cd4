// Which row of the playlist something belongs to, whatever rows were added, removed,
// moved or cleared since: every row gets a key of its own when it is made, never given to
// another row. Two rows may hold the same path (the same file listed twice); their keys
// still tell them apart.
#pragma once
#include <cstdint>

using RowKey = int64_t;
inline constexpr RowKey kNoRowKey = INT64_MIN;
