// The formats bass.dll decodes itself, in the order they are tried.
#pragma once
#include <vector>

#include "audiolib/decoder.h"

namespace audiolib {

const std::vector<DecoderOpener>& BuiltInOpeners();

}  // namespace audiolib
