/*
 * Builds a printable copy of the bytes, one input byte at a time.
 */
#include "content/shown_bytes.h"

namespace pokorin {

std::string ShowBytes(std::string_view bytes, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Reached only when a byte follows the limit: 40 bytes get no dots, 41 do.
    if (i == limit) return shown + "...";
    // Unsigned, so that 0xe3 gives digit index 14, not a negative one.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xf];
    }
  }
  return shown;
}

}  // namespace pokorin
