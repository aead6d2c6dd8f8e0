#include "desktop/x11_key_reader.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include "platform/platform.h"
#include "desktop/display_loss.h"

namespace pokorin {

struct X11KeyReader::Connection {
  Display* display = nullptr;
  int xi_opcode = 0;
  ~Connection() {
    if (display) XCloseDisplay(display);
  }
};

namespace {

int OnLostConnection(Display*) { EndForLostDisplay(); }

int GameKeyOf(KeySym sym) {
  switch (sym) {
    case XK_Tab:
    case XK_ISO_Left_Tab: return kKeyTab;
    case XK_Escape: return kKeyEscape;
    case XK_space: return kKeySpace;
    case XK_Left:
    case XK_KP_Left: return kKeyLeft;
    case XK_Up:
    case XK_KP_Up: return kKeyUp;
    case XK_Right:
    case XK_KP_Right: return kKeyRight;
    case XK_Down:
    case XK_KP_Down: return kKeyDown;
    case XK_BackSpace: return kKeyBackspace;
    case XK_z:
    case XK_Z: return kKeyZ;
    default: return -1;
  }
}

bool SelectRawKeys(Display* display) {
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
  return XISelectEvents(display, DefaultRootWindow(display), &mask, 1) == Success;
}

// Whether keys typed now reach `window`: it or a window inside it has the
// focus, or the focus follows the pointer and the pointer is over it.
bool HasKeyboard(Display* display, Window window) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == window) return true;
  if (focus != PointerRoot) return false;
  Window root = 0, child = 0;
  int root_x = 0, root_y = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &root_x, &root_y, &x, &y, &mask);
  return child == window;
}

}  // namespace

std::unique_ptr<X11KeyReader::Connection> X11KeyReader::Connect() {
  auto x = std::make_unique<Connection>();
  x->display = XOpenDisplay(nullptr);
  if (x->display == nullptr) return nullptr;
  int event = 0, error = 0;
  int major = 2, minor = 1;
  if (!XQueryExtension(x->display, "XInputExtension", &x->xi_opcode, &event, &error) ||
      XIQueryVersion(x->display, &major, &minor) != Success || !SelectRawKeys(x->display)) {
    return nullptr;
  }
  // The keyboard's map comes with the first key asked about.
  int min_keycode = 0, max_keycode = 0;
  XDisplayKeycodes(x->display, &min_keycode, &max_keycode);
  XkbKeycodeToKeysym(x->display, static_cast<KeyCode>(min_keycode), 0, 0);
  return x;
}

std::unique_ptr<X11KeyReader> X11KeyReader::Open(unsigned long window, KeyState& keys) {
  std::unique_ptr<Connection> x = Connect();
  if (x == nullptr) return nullptr;
  XSetIOErrorHandler(OnLostConnection);
  XSelectInput(x->display, window, FocusChangeMask);
  std::unique_ptr<X11KeyReader> reader(new X11KeyReader(std::move(x), window, keys));
  reader->focused_ = HasKeyboard(reader->x_->display, window);
  XFlush(reader->x_->display);
  return reader;
}

X11KeyReader::X11KeyReader(std::unique_ptr<Connection> connection, unsigned long window, KeyState& keys)
    : x_(std::move(connection)), window_(window), keys_(keys) {
  ReadKeyboardMapping();
}

X11KeyReader::~X11KeyReader() = default;

int X11KeyReader::Socket() const { return ConnectionNumber(x_->display); }

void X11KeyReader::ReadKeyboardMapping() {
  game_key_.fill(-1);
  int min_keycode = 0, max_keycode = 0;
  XDisplayKeycodes(x_->display, &min_keycode, &max_keycode);
  for (int keycode = min_keycode; keycode <= max_keycode && keycode < 256; ++keycode) {
    const KeySym sym = XkbKeycodeToKeysym(x_->display, static_cast<KeyCode>(keycode), 0, 0);
    game_key_[static_cast<std::size_t>(keycode)] = GameKeyOf(sym);
  }
}

void X11KeyReader::Drain() {
  // Reads what the socket holds without sending anything: no round trip.
  while (XEventsQueued(x_->display, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(x_->display, &event);
    HandleEvent(&event);
  }
}

void X11KeyReader::HandleEvent(void* any) {
  auto& event = *static_cast<XEvent*>(any);
  switch (event.type) {
    case GenericEvent: {
      XGenericEventCookie& cookie = event.xcookie;
      if (cookie.extension != x_->xi_opcode || !XGetEventData(x_->display, &cookie)) return;
      const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
      const auto keycode = static_cast<unsigned>(raw->detail);
      if (cookie.evtype == XI_RawKeyPress) KeyPressed(keycode);
      if (cookie.evtype == XI_RawKeyRelease) KeyReleased(keycode);
      XFreeEventData(x_->display, &cookie);
      return;
    }
    case FocusIn:
      // Focus moving between the window and the root's pointer tracking
      // says nothing about this window's keys.
      if (event.xfocus.detail != NotifyPointerRoot && event.xfocus.detail != NotifyDetailNone) SetFocused(true);
      return;
    case FocusOut:
      // Focus moving to a window inside this one keeps the keys here.
      if (event.xfocus.detail != NotifyInferior && event.xfocus.detail != NotifyPointerRoot &&
          event.xfocus.detail != NotifyDetailNone) {
        SetFocused(false);
      }
      return;
    case MappingNotify:
      XRefreshKeyboardMapping(&event.xmapping);
      ReadKeyboardMapping();
      return;
    default:
      return;
  }
}

void X11KeyReader::KeyPressed(unsigned keycode) {
  if (keycode >= down_.size()) return;
  // A press while another window has the keyboard is typed there, not here;
  // a second press without a release is the keyboard repeating a held key.
  if (!focused_ || down_[keycode]) return;
  down_[keycode] = true;
  if (game_key_[keycode] >= 0) keys_.Press(game_key_[keycode]);
}

void X11KeyReader::KeyReleased(unsigned keycode) {
  // Taken whoever has the keyboard: a key let go is up everywhere.
  if (keycode >= down_.size() || !down_[keycode]) return;
  down_[keycode] = false;
  const int key = game_key_[keycode];
  if (key < 0) return;
  // Another keycode of the same key may still hold it down.
  for (std::size_t other = 0; other < down_.size(); ++other) {
    if (down_[other] && game_key_[other] == key) return;
  }
  keys_.Release(key);
}

void X11KeyReader::SetFocused(bool focused) {
  // The keys stop acting at once. Which of them the player still holds is
  // kept: their releases come here wherever the keyboard is.
  if (focused_ && !focused) keys_.ReleaseAll();
  focused_ = focused;
}

void X11KeyReader::Resync() {
  Drain();
  char keymap[32] = {};
  XQueryKeymap(x_->display, keymap);
  for (unsigned keycode = 0; keycode < down_.size(); ++keycode) {
    if (!down_[keycode]) continue;
    // Only keys pressed while the window had the keyboard count: the press
    // that answered the box was the box's, even while it is still held.
    if ((keymap[keycode / 8] >> (keycode % 8)) & 1) {
      if (game_key_[keycode] >= 0) keys_.Press(game_key_[keycode]);
    } else {
      KeyReleased(keycode);
    }
  }
}

bool X11KeyReader::Held(int key) const {
  for (std::size_t keycode = 0; keycode < down_.size(); ++keycode) {
    if (down_[keycode] && game_key_[keycode] == key) return true;
  }
  return false;
}

}  // namespace pokorin
