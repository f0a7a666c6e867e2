/*
 * Builds and searches tar archives held wholly in memory. The writer lays down a 512-byte header,
 * the content and zero padding for each file, then two zero blocks. The reader steps from header
 * to header through the same layout, checking each header before it uses the size that leads to
 * the next. Both sides share the checksum and the padding rule, so a change to either affects
 * writing and reading alike.
 */
#include "app/tar_bundle.h"

#include <algorithm>
#include <cstring>

namespace mz::app {
namespace {

constexpr size_t kBlock = 512;
constexpr size_t kNameField = 100;
constexpr size_t kSizeAt = 124, kSizeField = 12;
constexpr size_t kSumAt = 148, kSumField = 8;
constexpr size_t kTypeAt = 156;
constexpr size_t kMagicAt = 257;

// Zero-padded octal digits filling all but the field's last byte, which stays NUL.
void octal(uint8_t* field, size_t width, uint64_t value) {
  // Digits go in from the right, three bits each: 10 in a 12-byte field becomes 00000000012 and a
  // NUL.
  for (size_t i = width - 1; i-- > 0; value >>= 3) field[i] = static_cast<uint8_t>('0' + (value & 7));
  field[width - 1] = 0;
}

// The checksum field itself counts as eight spaces, so the sum is the same before that field is
// filled and after.
unsigned checksum(const uint8_t* header) {
  unsigned sum = 0;
  for (size_t i = 0; i < kBlock; ++i) sum += (i >= kSumAt && i < kSumAt + kSumField) ? ' ' : header[i];
  return sum;
}

std::optional<uint64_t> readOctal(const uint8_t* field, size_t width) {
  uint64_t value = 0;
  size_t i = 0;
  while (i < width && field[i] == ' ') ++i;
  bool any = false;
  for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i) {
    // Above this bound the multiplication by 8 would wrap round.
    if (value > (UINT64_MAX >> 3)) return std::nullopt;
    value = value * 8 + (field[i] - '0');
    any = true;
  }
  for (; i < width; ++i) {
    if (field[i] != 0 && field[i] != ' ') return std::nullopt;
  }
  if (!any) return std::nullopt;
  return value;
}

// Rounds up to whole blocks: 0 stays 0, 512 stays 512, 513 becomes 1024.
size_t padded(uint64_t size) { return static_cast<size_t>((size + kBlock - 1) / kBlock * kBlock); }

}  // namespace

std::vector<uint8_t> writeTar(std::span<const TarFile> files) {
  std::vector<uint8_t> out;
  for (const TarFile& file : files) {
    uint8_t header[kBlock] = {};
    std::memcpy(header, file.name.data(), std::min(file.name.size(), kNameField - 1));
    octal(header + 100, 8, 0644);
    octal(header + 108, 8, 0);
    octal(header + 116, 8, 0);
    octal(header + kSizeAt, kSizeField, file.bytes.size());
    octal(header + 136, 12, 0);
    header[kTypeAt] = '0';
    // The literal is in two pieces because \0 followed directly by 00 would be read as one octal
    // escape, leaving fewer than the 8 bytes copied here.
    std::memcpy(header + kMagicAt,
                "ustar\0"
                "00",
                8);
    // Six digits are enough: 512 bytes of 255 add up to 130560, octal 377000.
    octal(header + kSumAt, 7, checksum(header));
    header[kSumAt + 7] = ' ';
    out.insert(out.end(), header, header + kBlock);
    out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    out.resize(out.size() + padded(file.bytes.size()) - file.bytes.size(), 0);
  }
  out.resize(out.size() + 2 * kBlock, 0);  // the end of the archive
  return out;
}

std::optional<std::vector<uint8_t>> tarMember(std::span<const uint8_t> archive, std::string_view name) {
  size_t at = 0;
  // The offset never passes the archive's end, which keeps this unsigned subtraction from
  // wrapping.
  while (archive.size() - at >= kBlock) {
    const uint8_t* header = archive.data() + at;
    if (std::all_of(header, header + kBlock, [](uint8_t b) { return b == 0; })) return std::nullopt;
    if (std::memcmp(header + kMagicAt, "ustar", 5) != 0) return std::nullopt;
    const auto sum = readOctal(header + kSumAt, kSumField);
    const auto size = readOctal(header + kSizeAt, kSizeField);
    if (!sum || *sum != checksum(header) || !size) return std::nullopt;
    at += kBlock;
    if (*size > archive.size() - at) return std::nullopt;
    const size_t nameLength = strnlen(reinterpret_cast<const char*>(header), kNameField);
    const std::string_view memberName(reinterpret_cast<const char*>(header), nameLength);
    if (memberName == name && header[kTypeAt] == '0') {
      return std::vector<uint8_t>(archive.begin() + static_cast<ptrdiff_t>(at),
                                  archive.begin() + static_cast<ptrdiff_t>(at + *size));
    }
    // The last member's padding may be cut short; the step then ends exactly at the archive's end.
    at += std::min(padded(*size), archive.size() - at);
  }
  return std::nullopt;
}

}  // namespace mz::app
