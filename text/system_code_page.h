// The system's ANSI code page, in which Windows hands the program every path and name.
#pragma once
#include "text/lead_bytes.h"

namespace text {

// The lead-byte table of the system's ANSI code page, as the system reports it.
LeadBytes SystemLeadBytes();
// Makes that table the one every search of paths and names uses. Called first at start-up.
void FollowSystemCodePage();

}  // namespace text
