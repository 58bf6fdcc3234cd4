#include "text/system_code_page.h"

#include <windows.h>

namespace text {

LeadBytes SystemLeadBytes() {
  CPINFO info{};
  // Without an answer the program keeps the rule of the systems it was made for.
  if (!GetCPInfo(CP_ACP, &info)) return kGbkLeadBytes;
  LeadBytes table;
  if (info.MaxCharSize < 2) return table;
  // Pairs of first and last lead byte, ended by a pair of zeros.
  for (int i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
    table = table.With(info.LeadByte[i], info.LeadByte[i + 1]);
  return table;
}

void FollowSystemCodePage() { SetAnsiLeadBytes(SystemLeadBytes()); }

}  // namespace text
