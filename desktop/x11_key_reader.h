// The keyboard's live state on an X server, read the way the tick asks for
// it: a second connection of the program's own receives every key's raw
// presses and releases (XInput 2) as the server sees them, and each query
// takes in what has arrived without waiting, so a key let go during one of
// the game's blocking pauses is seen up by the first query after it. Keys
// count only while the game's window has the keyboard.
#pragma once

#include <array>
#include <bitset>
#include <memory>

#include "platform/key_state.h"

namespace pokorin {

class X11KeyReader {
 public:
  // Reads the keys for the X window `window` into `keys`; nothing when there
  // is no X server to reach or it lacks XInput 2.
  static std::unique_ptr<X11KeyReader> Open(unsigned long window, KeyState& keys);
  ~X11KeyReader();
  X11KeyReader(const X11KeyReader&) = delete;
  X11KeyReader& operator=(const X11KeyReader&) = delete;

  // The connection's file descriptor, readable when events have come.
  int Socket() const;

  // Takes in every event that has arrived, without waiting for any.
  void Drain();

  // After a while in which the window lost the keyboard to one of the
  // program's own (the quit box): asks the server once which keys are down
  // and takes those the player pressed in the window and still holds as
  // down again.
  void Resync();

  // Whether the game key `key` was pressed while the window had the
  // keyboard and is held still, as far as the events taken in say.
  bool Held(int key) const;

 private:
  struct Connection;
  // A connection that receives every key's raw presses and releases, or
  // nothing.
  static std::unique_ptr<Connection> Connect();
  X11KeyReader(std::unique_ptr<Connection> connection, unsigned long window, KeyState& keys);
  void ReadKeyboardMapping();
  void HandleEvent(void* event);
  void KeyPressed(unsigned keycode);
  void KeyReleased(unsigned keycode);
  void SetFocused(bool focused);

  std::unique_ptr<Connection> x_;
  unsigned long window_;
  KeyState& keys_;
  // The game key each X keycode stands for, or -1.
  std::array<int, 256> game_key_{};
  // Keys pressed while the window had the keyboard and not let go since.
  std::bitset<256> down_;
  bool focused_ = false;
};

}  // namespace pokorin
