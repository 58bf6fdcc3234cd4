// The tagged fixtures (tests/tags/make_fixtures.sh) and the song name each must give on a
// Chinese (936) system; shared by the reader's test and the journeys through the player.
#pragma once
#include <string>
#include <vector>

namespace tagtest {

struct TagCase {
  std::string file;  // name inside the fixture folder
  std::string name;  // the row's song name
};

const std::vector<TagCase>& TagCases();
// The fixture folder, as this process opens it.
std::string TagFixtureDir();

}  // namespace tagtest
