// Reading a stage number from the stage selector's text.
#pragma once

#include <optional>
#include <string_view>

namespace pokorin {

// The selector's own test: the text compares, code unit by code unit,
// greater than "0" and less than "99".
bool PassesSelectorTest(std::u16string_view text);

// The stage a later press of the start button jumps to: a text that passes
// the test and is a decimal numeral (leading zeros allowed) of a stage from 1
// to 35. Anything else names no stage, and the press only restarts.
std::optional<int> SelectorStage(std::u16string_view text);

}  // namespace pokorin
