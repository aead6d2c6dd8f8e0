/*
 * Runs a cue player on its own thread by posting queued calls to a Worker that lives there. The
 * thread's event queue keeps the order: making the player comes first, then the cues as asked for,
 * then the release that ends the event loop. started_, ended_ and trigger_ are read and written
 * without a lock, so the public methods belong on one thread.
 */
#include "audio/cue_thread.h"

#include "audio/after_first_frame.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

namespace pokorin {
namespace {

std::int64_t MonotonicMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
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

CueThread::CueThread(Maker make, std::string log_path)
    : make_(std::move(make)), log_path_(std::move(log_path)), worker_(new Worker) {
  thread_.setObjectName("pokorin cues");
  worker_->moveToThread(&thread_);
  // Deferred deletes are still carried out while the thread finishes, so the worker is destroyed
  // there, after its event loop has ended.
  QObject::connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
}

CueThread::~CueThread() { End(); }

void CueThread::End() {
  trigger_.reset();
  if (ended_) return;
  ended_ = true;
  if (!started_) {
    // The thread never ran, so finished will not be emitted and the worker has to be deleted here.
    delete worker_;
    return;
  }
  // After every cue already asked for.
  QMetaObject::invokeMethod(worker_, [worker = worker_] { worker->ReleaseAndEnd(); }, Qt::QueuedConnection);
  thread_.wait();
}

void CueThread::Start() {
  if (started_ || ended_) return;
  started_ = true;
  // Start may run inside the trigger's own work: it goes later.
  if (trigger_) {
    trigger_->Disarm();
    trigger_.release()->deleteLater();
  }
  thread_.start();
  // The lambda carries copies of make_ and log_path_, so the worker reads no member of this object
  // from its own thread.
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, make = make_, log_path = log_path_] { worker->MakePlayer(make, log_path); },
      Qt::QueuedConnection);
}

void CueThread::StartAfterFirstFrame(int latest_ms) {
  if (started_ || ended_ || trigger_ || QCoreApplication::instance() == nullptr) return;
  trigger_ = std::make_unique<AfterFirstFrame>([this] { Start(); }, latest_ms);
}

void CueThread::PlayCue(std::string_view name) {
  if (ended_) return;
  // Taken before Start and before queueing, so the logged time does not include the wait for a
  // player still being made.
  const std::int64_t asked_at = MonotonicMicroseconds();
  Start();
  QMetaObject::invokeMethod(
      worker_, [worker = worker_, name = std::string(name), asked_at] { worker->Play(name, asked_at); },
      Qt::QueuedConnection);
}

}  // namespace pokorin
