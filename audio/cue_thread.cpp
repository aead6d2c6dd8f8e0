#include "audio/cue_thread.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>

namespace pokorin {
namespace {

std::int64_t MonotonicMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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

// Everything it holds is touched only on the cue thread.
class CueThread::Worker final : public QObject {
 public:
  ~Worker() override {
    if (log_ != nullptr) std::fclose(log_);
  }

  void MakePlayer(const Maker& make, const std::string& log_path) {
    if (!log_path.empty()) log_ = std::fopen(log_path.c_str(), "w");
    player_ = make();
  }

  void Play(const std::string& name, std::int64_t asked_at) {
    if (player_) player_->PlayCue(name);
    if (log_ != nullptr) {
      std::fprintf(log_, "%lld %s\n", static_cast<long long>(asked_at), name.c_str());
      std::fflush(log_);
    }
  }

  // The player's objects belong to this thread and go before it ends.
  void ReleaseAndEnd() {
    player_.reset();
    QThread::currentThread()->quit();
  }

 private:
  std::unique_ptr<CuePlayer> player_;
  std::FILE* log_ = nullptr;
};

class CueThread::StartTrigger final : public QObject {
 public:
  StartTrigger(CueThread& cues, int latest_ms) : cues_(cues) {
    qApp->installEventFilter(this);
    QTimer::singleShot(latest_ms, this, [this] { Fire(); });
  }
  ~StartTrigger() override { Disarm(); }

  // It may be inside its own handler now, so it is deleted later; from here on
  // it does nothing.
  void Disarm() {
    armed_ = false;
    qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (IsPress(*event)) {
      Fire();
    } else if (event->type() == QEvent::Expose) {
      const auto* window = qobject_cast<QWindow*>(watched);
      // The window paints while it handles this event: start once it is out.
      if (window != nullptr && window->isExposed()) QTimer::singleShot(0, this, [this] { Fire(); });
    }
    return false;
  }

 private:
  void Fire() {
    if (armed_) cues_.Start();
  }

  CueThread& cues_;
  bool armed_ = true;
};

CueThread::CueThread(Maker make, std::string log_path)
    : make_(std::move(make)), log_path_(std::move(log_path)), worker_(new Worker) {
  thread_.setObjectName("pokorin cues");
  worker_->moveToThread(&thread_);
  QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
}

CueThread::~CueThread() {
  trigger_.reset();
  if (!started_) {
    delete worker_;
    return;
  }
  // After every cue already asked for.
  QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->ReleaseAndEnd(); }, Qt::QueuedConnection);
  thread_.wait();
}

void CueThread::Start() {
  if (started_) return;
  started_ = true;
  if (trigger_) {
    trigger_->Disarm();
    trigger_.release()->deleteLater();
  }
  thread_.start();
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, make = make_, log_path = log_path_] { worker->MakePlayer(make, log_path); },
      Qt::QueuedConnection);
}

void CueThread::StartAfterFirstFrame(int latest_ms) {
  if (started_ || trigger_ || QCoreApplication::instance() == nullptr) return;
  trigger_ = std::make_unique<StartTrigger>(*this, latest_ms);
}

void CueThread::PlayCue(std::string_view name) {
  const std::int64_t asked_at = MonotonicMicroseconds();
  Start();
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, name = std::string(name), asked_at] { worker->Play(name, asked_at); },
      Qt::QueuedConnection);
}

}  // namespace pokorin
