#include "platform/key_state.h"

namespace pokorin {

void KeyState::Press(int key) {
  if (!Valid(key)) return;
  down_[static_cast<std::size_t>(key)] = true;
  pressed_[static_cast<std::size_t>(key)] = true;
}

void KeyState::Release(int key) {
  if (!Valid(key)) return;
  down_[static_cast<std::size_t>(key)] = false;
}

void KeyState::ReleaseAll() {
  down_.fill(false);
  pressed_.fill(false);
}

std::int16_t KeyState::Query(int key) {
  if (!Valid(key)) return 0;
  const auto k = static_cast<std::size_t>(key);
  // The high bit says "down now", the low bit "pressed since last asked".
  std::uint16_t value = 0;
  if (down_[k]) value |= 0x8000u;
  if (pressed_[k]) value |= 0x0001u;
  pressed_[k] = false;
  return static_cast<std::int16_t>(value);
}

}  // namespace pokorin
