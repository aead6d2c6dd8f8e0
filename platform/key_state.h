// The keyboard as the tick reads it: whether a key is down now, and whether
// it has been pressed since it was last asked about.
#pragma once

#include <array>
#include <cstdint>

namespace pokorin {

class KeyState {
 public:
  void Press(int key);
  void Release(int key);
  // Forgets every key, down or remembered: a key let go while another window
  // has the keyboard must not go on walking the player.
  void ReleaseAll();

  // Nonzero when the key is down now or was pressed since its previous
  // query; the query empties that key's press memory.
  std::int16_t Query(int key);

 private:
  static constexpr int kKeys = 256;
  static bool Valid(int key) { return key >= 0 && key < kKeys; }
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> pressed_{};
};

}  // namespace pokorin
