// SHA-256 in plain C++, so that the local profile hashes its tokens the same way in every build
// (the browser's has no OpenSSL).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mz::gameservices {

std::array<uint8_t, 32> sha256(std::string_view bytes);

}  // namespace mz::gameservices
