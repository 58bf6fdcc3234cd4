/*
 * Returns one shared, empty list of built-in decoder openers, by reference.
 */
#include "audiolib/runtime/built_in_formats.h"

namespace audiolib {

const std::vector<DecoderOpener>& BuiltInOpeners() {
  static const std::vector<DecoderOpener> openers = {};
  return openers;
}

}  // namespace audiolib
