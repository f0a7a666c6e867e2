// A plain ustar archive of named files, written and read by our own code: a bug report's bundle.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mz::app {

struct TarFile {
  std::string name;  // a plain relative name, at most 99 bytes
  std::vector<uint8_t> bytes;
};

std::vector<uint8_t> writeTar(std::span<const TarFile> files);
// The content of the member `name`; nothing when there is none or the archive is not sound.
std::optional<std::vector<uint8_t>> tarMember(std::span<const uint8_t> archive, std::string_view name);

}  // namespace mz::app
