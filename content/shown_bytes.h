// Bytes from a file, made fit to stand in a message.
#pragma once

#include <string>
#include <string_view>

namespace pokorin {

// Printable ASCII as it is, a backslash as "\\" and every other byte as
// "\xNN", so that no NUL, control or broken UTF-8 byte reaches a terminal;
// past `limit` bytes the rest is shown as "...".
std::string ShowBytes(std::string_view bytes, std::size_t limit = 40);

}  // namespace pokorin
