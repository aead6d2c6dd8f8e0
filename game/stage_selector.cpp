#include "game/stage_selector.h"

#include "core/stage_progression.h"

namespace pokorin {

bool PassesSelectorTest(std::u16string_view text) {
  // std::u16string_view compares by code unit values, a proper prefix being
  // the lesser: exactly the ordinal comparison the selector makes.
  return text > std::u16string_view(u"0") && text < std::u16string_view(u"99");
}

std::optional<int> SelectorStage(std::u16string_view text) {
  if (!PassesSelectorTest(text)) return std::nullopt;
  int value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    // Past the last stage no further digit can bring it back: stop before
    // the value could grow without bound.
    if (value > kStageCount) return std::nullopt;
  }
  if (!IsStageNumber(value)) return std::nullopt;
  return value;
}

}  // namespace pokorin
