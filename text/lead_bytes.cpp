#include "text/lead_bytes.h"

namespace text {

namespace {
// Set once, on the user-interface thread, before any other thread of the program starts.
LeadBytes g_ansi = kGbkLeadBytes;
}  // namespace

const LeadBytes& AnsiLeadBytes() { return g_ansi; }
void SetAnsiLeadBytes(const LeadBytes& table) { g_ansi = table; }

}  // namespace text
