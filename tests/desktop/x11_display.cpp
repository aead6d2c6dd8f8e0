/*
 * Looks at the root window of an X screen and sends it keys and clicks, over one xcb connection
 * held from constructor to destructor. WaitFor and WaitStill poll the screen through Grab, while
 * TapKey and Click pass their events to FakeInput, which needs the XTEST extension. Failures come
 * back as null pictures, empty results or false.
 */
#include "tests/desktop/x11_display.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace pokorin {

namespace {

// Not const: xcb writes the number it gives the extension into the second field at the first
// lookup, and later requests find the extension by it.
xcb_extension_t xtest_extension = {"XTEST", 0};
constexpr std::uint8_t kFakeInputRequest = 2;

// XTEST's FakeInput request, as its protocol lays it out.
struct FakeInputRequest {
  std::uint8_t major_opcode;
  std::uint8_t minor_opcode;
  std::uint16_t length;
  std::uint8_t type;
  std::uint8_t detail;
  std::uint8_t pad0[2];
  std::uint32_t time;  // milliseconds the server waits before it acts
  std::uint32_t root;
  std::uint8_t pad1[8];
  std::int16_t root_x;
  std::int16_t root_y;
  std::uint8_t pad2[7];
  std::uint8_t device_id;
};
// The struct is sent as it lies in memory, so padding added between its fields would shift what
// the server reads.
static_assert(sizeof(FakeInputRequest) == 36);

using Clock = std::chrono::steady_clock;

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// The mask drops the top byte, which carries no colour. Each pixel must take 32 bits, and a null
// image does not count as black.
bool AllBlack(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xffffffu) != 0) return false;
    }
  }
  return !image.isNull();
}

X11Display::X11Display() {
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen_number);
  // xcb_connect hands back an object even when it fails, and that object still has to be released.
  // Returning here leaves connection_ unset, which the other methods test.
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // The number comes from the display's name: ":0.1" gives 1, so one step leads to the second
  // screen.
  for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    xcb_disconnect(connection);
    return;
  }
  connection_ = connection;
  root_ = screens.data->root;
  depth_ = screens.data->root_depth;
  size_ = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
  // This reply belongs to the connection's cache and must not be freed.
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xtest_extension);
  has_xtest_ = xtest != nullptr && xtest->present;
}

X11Display::~X11Display() {
  if (connection_ != nullptr) xcb_disconnect(connection_);
}

// The area must lie wholly on the screen, because the server refuses to read beyond the root
// window's edge.
QImage X11Display::Grab(const QRect& area) const {
  if (connection_ == nullptr || !QRect(QPoint(0, 0), size_).contains(area)) return {};
  // 24 and 32 bit screens hold each pixel in 4 bytes, blue first: Qt's RGB32.
  if (depth_ != 24 && depth_ != 32) return {};
  const xcb_get_image_cookie_t cookie =
      xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(area.x()),
                    static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                    static_cast<std::uint16_t>(area.height()), ~0u);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
  if (reply == nullptr) return {};
  QImage image;
  const std::size_t row_bytes = static_cast<std::size_t>(area.width()) * 4;
  // An area of 500 by 400 must bring exactly 2000 * 400 = 800000 bytes. With any other length the
  // rows would not lie where the copy expects them, so the picture stays null.
  if (static_cast<std::size_t>(xcb_get_image_data_length(reply)) == row_bytes * area.height()) {
    image = QImage(area.size(), QImage::Format_RGB32);
    const std::uint8_t* data = xcb_get_image_data(reply);
    for (int y = 0; y < area.height(); ++y) std::memcpy(image.scanLine(y), data + y * row_bytes, row_bytes);
  }
  std::free(reply);
  return image;
}

std::optional<X11Display::Sight> X11Display::WaitFor(const QRect& area,
                                                    const std::function<bool(const QImage&)>& done,
                                                    double timeout, double interval) const {
  for (const auto until = Clock::now() + Seconds(timeout); Clock::now() < until;) {
    // The time is taken after the picture, as braces evaluate from left to right. A failed grab
    // reaches `done` as a null picture, so `done` must cope with one.
    Sight sight{Grab(area), Clock::now()};
    if (done(sight.picture)) return sight;
    std::this_thread::sleep_for(Seconds(interval));
  }
  return std::nullopt;
}

// Any change restarts the quiet period, so with `still` at 0.5 about ten looks in a row must
// agree. Null pictures equal each other, so a screen that cannot be read also ends in a null
// result.
QImage X11Display::WaitStill(const QRect& area, double still, double timeout) const {
  QImage last = Grab(area);
  auto since = Clock::now();
  for (const auto until = since + Seconds(timeout); Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QImage now = Grab(area);
    if (now != last) {
      last = std::move(now);
      since = Clock::now();
    } else if (Clock::now() - since >= Seconds(still)) {
      return last;
    }
  }
  return {};
}

std::uint8_t X11Display::Keycode(std::uint32_t keysym) const {
  const xcb_setup_t* setup = xcb_get_setup(connection_);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
      connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<std::uint8_t>(count)),
      nullptr);
  if (mapping == nullptr) return 0;
  const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
  std::uint8_t found = 0;
  for (int i = 0; i < count * mapping->keysyms_per_keycode && found == 0; ++i) {
    // The table holds keysyms_per_keycode entries for each key in turn. With a lowest keycode of 8
    // and 4 entries per key, index 9 belongs to keycode 8 + 9 / 4 = 10. Zero can mean "not found"
    // because X keycodes start at 8.
    if (keysyms[i] == keysym) found = static_cast<std::uint8_t>(setup->min_keycode + i / mapping->keysyms_per_keycode);
  }
  std::free(mapping);
  return found;
}

bool X11Display::FakeInput(std::uint8_t type, std::uint8_t detail, std::uint32_t delay_ms, QPoint point) {
  FakeInputRequest request{};
  request.type = type;
  request.detail = detail;
  request.time = delay_ms;
  request.root = root_;
  request.root_x = static_cast<std::int16_t>(point.x());
  request.root_y = static_cast<std::int16_t>(point.y());
  // The library fills in the opcodes and the length.
  static const xcb_protocol_request_t kind = {2, &xtest_extension, kFakeInputRequest, 1};
  // xcb_send_request uses the two entries before the one it is given for itself, so the request
  // starts at parts[2] and the first two stay free.
  iovec parts[4];
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof request;
  parts[3].iov_base = nullptr;
  parts[3].iov_len = 0;
  const xcb_void_cookie_t cookie{xcb_send_request(connection_, XCB_REQUEST_CHECKED, parts + 2, &kind)};
  // Waits until the server has dealt with the request, its delay included; null means that it was
  // accepted.
  xcb_generic_error_t* error = xcb_request_check(connection_, cookie);
  std::free(error);
  return error == nullptr;
}

bool X11Display::TapKey(std::uint32_t keysym, int hold_ms) {
  if (connection_ == nullptr || !has_xtest_) return false;
  const std::uint8_t keycode = Keycode(keysym);
  // The hold is the delay on the release, kept by the server. A negative hold_ms would turn into a
  // huge unsigned delay.
  return keycode != 0 && FakeInput(XCB_KEY_PRESS, keycode, 0) &&
         FakeInput(XCB_KEY_RELEASE, keycode, static_cast<std::uint32_t>(hold_ms));
}

bool X11Display::Click(QPoint point) {
  if (connection_ == nullptr || !has_xtest_) return false;
  // The pointer moves first, since a button event acts wherever the pointer is. Each step is sent
  // only if the one before it was accepted.
  return FakeInput(XCB_MOTION_NOTIFY, 0, 0, point) && FakeInput(XCB_BUTTON_PRESS, 1, 0) &&
         FakeInput(XCB_BUTTON_RELEASE, 1, 0);
}

}  // namespace pokorin
