// The name a playlist row shows and the playlist file stores, from a file's tags.
#pragma once
#include <string>
#include <string_view>

namespace tags {

// "Artist - Title" when the tags have both, the title alone when there is no artist, and
// `fileName` unchanged when there is no title. Title and artist are UTF-8 as the tags gave
// them; each is first made fit for a row (TidyTagText).
std::string SongName(std::string_view title, std::string_view artist, std::string_view fileName);

// A tag's text made fit for one row of the playlist file, whose lines are name "|" path
// CR LF: control characters (line breaks, tabs, zero bytes) become blanks, a "|" becomes "/",
// runs of blanks become one, blanks at either end go, and text beyond kMaxTagTextBytes is
// cut at a character boundary.
std::string TidyTagText(std::string_view s);
inline constexpr size_t kMaxTagTextBytes = 250;

}  // namespace tags
