// The list view hands out a cell's text in whatever size of buffer it is asked with, in
// the ANSI code page or in UTF-16: as much as fits, cut before the terminator, never past
// the buffer's end.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "toolkit/form.h"
#include "toolkit/list_view.h"

namespace {

class ListForm : public tk::Form {
 public:
  tk::ListView list;
  std::string cell;

 protected:
  void buildControls() override {
    list.create(*this, tk::ControlSpec{0, 0, 100, 60, ""}, {{"歌名", 90}});
    list.cellText = [this](int, int) { return std::string_view(cell); };
    list.setRowCount(1);
  }
};

struct LoadedForm {
  LoadedForm() {
    tk::FormSpec spec;
    spec.width = 120;
    spec.height = 80;
    form.load(spec, false);
  }
  ~LoadedForm() { form.destroy(); }
  ListForm form;
};

// Room for the text asked for, then guard characters that must come back untouched.
constexpr int kGuard = 8;

// Asks the list for row 0's text as its parent would be asked, with a buffer of `size`.
template <typename Char, typename Info, UINT Code>
std::basic_string<Char> AskFor(ListForm& form, int size, bool* guardIntact) {
  Char buffer[64 + kGuard];
  std::fill(std::begin(buffer), std::end(buffer), static_cast<Char>('#'));
  Info info{};
  info.hdr.hwndFrom = form.list.handle();
  info.hdr.code = Code;
  info.item.mask = LVIF_TEXT;
  info.item.pszText = buffer;
  info.item.cchTextMax = size;
  SendMessageA(form.handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
  *guardIntact = true;
  for (int i = size; i < size + kGuard; ++i)
    if (buffer[i] != static_cast<Char>('#')) *guardIntact = false;
  return std::basic_string<Char>(buffer, std::find(buffer, buffer + size, Char{0}));
}

TEST(ListView, CellTextIsCutToTheBufferInBothCodes) {
  LoadedForm f;
  ASSERT_NE(f.form.list.handle(), nullptr);
  const struct {
    const char* text;  // the program's text, UTF-8
    int size;          // the buffer, its terminator included
    const char* ansi;  // asked in the system's code page (GBK here)
    const wchar_t* wide;
  } cases[] = {
      {"abc", 1, "", L""},  // room for the terminator only
      {"abc", 2, "a", L"a"},
      {"abcdef", 4, "abc", L"abc"},  // longer than the buffer: cut, not emptied
      {"abc", 4, "abc", L"abc"},     // exactly fits
      {"abc", 40, "abc", L"abc"},
      {"", 5, "", L""},
      {"歌曲", 2, "", L"歌"},                    // a double-byte character is never halved
      {"歌曲", 3, "\xB8\xE8", L"歌曲"},          // two bytes each, one UTF-16 unit each
      {"歌曲", 5, "\xB8\xE8\xC7\xFA", L"歌曲"},  // 歌曲 in GBK
      // A surrogate pair is never halved either; GBK has no form for it: each of its two
      // units shows as "?".
      {"\xF0\x9F\x98\x80"
       "a",
       2, "?", L""},
      {"\xF0\x9F\x98\x80"
       "a",
       4, "??a",
       L"\xD83D\xDE00"
       L"a"},
  };
  for (const auto& c : cases) {
    f.form.cell = c.text;
    bool intact = false;
    std::string ansi = AskFor<char, NMLVDISPINFOA, LVN_GETDISPINFOA>(f.form, c.size, &intact);
    EXPECT_EQ(ansi, c.ansi) << c.text << " in " << c.size;
    EXPECT_TRUE(intact) << c.text << " in " << c.size << " bytes";
    std::wstring wide = AskFor<wchar_t, NMLVDISPINFOW, LVN_GETDISPINFOW>(f.form, c.size, &intact);
    EXPECT_TRUE(wide == c.wide) << c.text << " in " << c.size << " UTF-16 units";
    EXPECT_TRUE(intact) << c.text << " in " << c.size << " UTF-16 units";
  }
}

}  // namespace
