/*
 * Finds a key's index from its name in any letter case, by a linear scan of kKeyNames.
 */
#include "platform/input/key_names.h"

#include <algorithm>
#include <cctype>

namespace mz::platform {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower() is undefined for a negative char, hence the casts to unsigned char.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

int keyIndex(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (sameIgnoringCase(kKeyNames[i], name)) return i;
  }
  return -1;
}

}  // namespace mz::platform
