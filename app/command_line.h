// Splitting the process command line and joining its arguments into one text.
#pragma once
#include <string>
#include <vector>

namespace app {

// Arguments are separated by whitespace; a double-quoted run belongs to one argument and
// loses its quotes. The program's own path is the first argument.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// The arguments after the program's path, each followed by one blank, with the last
// character dropped; empty when there are none. A path with single blanks passed without
// quotes is thereby rebuilt whole.
std::string JoinArguments(const std::vector<std::string>& arguments);

}  // namespace app
