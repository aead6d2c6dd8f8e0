/*
 * Watches the events of the whole application through a filter on qApp and runs the given work
 * once: a press, the first expose and the timer all lead to Run, where armed_ lets only the first
 * of them through.
 */
#include "audio/after_first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace pokorin {
namespace {

bool IsPress(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
      return true;
    default:
      return false;
  }
}

}  // namespace

AfterFirstFrame::AfterFirstFrame(std::function<void()> work, int latest_ms) : work_(std::move(work)) {
  qApp->installEventFilter(this);
  QTimer::singleShot(latest_ms, this, [this] { Run(); });
}

AfterFirstFrame::~AfterFirstFrame() { Disarm(); }

void AfterFirstFrame::Disarm() {
  if (!armed_) return;
  armed_ = false;
  if (QCoreApplication::instance() != nullptr) qApp->removeEventFilter(this);
}

// Returns false throughout, so the filter swallows nothing and a press still reaches its receiver
// after Run has returned.
bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event) {
  if (IsPress(*event)) {
    Run();
  } else if (event->type() == QEvent::Expose && !frame_seen_) {
    const auto* window = qobject_cast<QWindow*>(watched);
    if (window != nullptr && window->isExposed()) {
      frame_seen_ = true;
      // The window paints while it handles this event: run once it is out.
      QTimer::singleShot(0, this, [this] { Run(); });
    }
  }
  return false;
}

void AfterFirstFrame::Run() {
  if (!armed_) return;
  // Disarmed before the work, so that an event handled inside the work cannot start it a second
  // time.
  Disarm();
  work_();
}

}  // namespace pokorin
