#include "sdk/common/delivery.h"

#include <memory>
#include <utility>

#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace sdk {
namespace {

struct Pending {
  double due = 0;
  std::function<void()> task;
};

// Each frame's drain runs the task or hands it on to the next drain, so the wait needs no
// timer of its own and ends with the world's post queue.
void Poll(std::shared_ptr<Pending> pending) {
  if (engine::Time::realtimeSinceStartup() + 1e-9 < pending->due) {
    engine::MainThread::Post([pending] { Poll(pending); });
    return;
  }
  std::function<void()> task = std::move(pending->task);
  if (task) task();
}

}  // namespace

void Delivery::After(double realSeconds, std::function<void()> task) {
  auto pending = std::make_shared<Pending>();
  pending->due = engine::Time::realtimeSinceStartup() + (realSeconds > 0 ? realSeconds : 0);
  pending->task = std::move(task);
  engine::MainThread::Post([pending] { Poll(pending); });
}

}  // namespace sdk
