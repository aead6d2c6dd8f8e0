// An X server as a player meets it: rectangles of its screen read as images,
// straight from the server and fast enough to watch the screen change, and
// keys and the pointer pressed through its XTEST extension.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

struct xcb_connection_t;

namespace pokorin {

// True when every pixel of `image` is black; a null image, which no read of
// the screen answered, is not.
bool AllBlack(const QImage& image);

class X11Display {
 public:
  // Connects to $DISPLAY; Connected() says whether that worked.
  X11Display();
  ~X11Display();
  X11Display(const X11Display&) = delete;
  X11Display& operator=(const X11Display&) = delete;

  bool Connected() const { return connection_ != nullptr; }
  QSize Size() const { return size_; }

  // The screen's pixels in `area`, in Format_RGB32; a null image when the
  // area is off the screen or the server does not answer.
  QImage Grab(const QRect& area) const;

  // A picture of the screen and the moment it was read.
  struct Sight {
    QImage picture;
    std::chrono::steady_clock::time_point at;
  };
  // Reads `area` every `interval` seconds until `done` holds for what it
  // shows: that picture, or nothing after `timeout` seconds.
  std::optional<Sight> WaitFor(const QRect& area, const std::function<bool(const QImage&)>& done,
                               double timeout, double interval = 0.01) const;
  // The picture of `area` once it has shown the same for `still` seconds; a
  // null image when it does not stand still within `timeout` seconds.
  QImage WaitStill(const QRect& area, double still, double timeout) const;

  // Presses the key with X keysym `keysym` and lets it go `hold_ms` later.
  // The server itself keeps the time, so a busy machine cannot stretch the
  // hold: it only delays this client's later requests. False when the
  // server has no such key or no XTEST.
  bool TapKey(std::uint32_t keysym, int hold_ms);

  // Moves the pointer to `point` of the screen and clicks the left button.
  bool Click(QPoint point);

 private:
  bool FakeInput(std::uint8_t type, std::uint8_t detail, std::uint32_t delay_ms, QPoint point = {});
  std::uint8_t Keycode(std::uint32_t keysym) const;

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  int depth_ = 0;
  QSize size_;
  bool has_xtest_ = false;
};

}  // namespace pokorin
