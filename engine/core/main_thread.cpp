/*
 * Holds tasks in one mutex-guarded list until Drain runs them in order. Drain swaps the list out
 * and runs it unlocked, so a task may call Post without deadlock. A task that throws a
 * std::exception is logged and the rest still run.
 */
#include "engine/core/main_thread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
  // The first thread to touch the queue, until Adopt names another.
  std::thread::id main = std::this_thread::get_id();
};

Queue& Q() {
  static Queue q;
  return q;
}

}  // namespace

void MainThread::Post(std::function<void()> task) {
  std::lock_guard lock(Q().mutex);
  Q().tasks.push_back(std::move(task));
}

void MainThread::Drain() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(Q().mutex);
    tasks.swap(Q().tasks);
  }
  for (auto& t : tasks) {
    try {
      t();
    } catch (const std::exception& e) {
      Log::Error("main-thread task threw: {}", e.what());
    }
  }
}

bool MainThread::IsMainThread() {
  return std::this_thread::get_id() == Q().main;
}
void MainThread::Adopt() {
  Q().main = std::this_thread::get_id();
}
void MainThread::Discard() {
  // Declared outside the locked block, so the tasks are destroyed unlocked and a destructor they
  // trigger may call Post.
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(Q().mutex);
    tasks.swap(Q().tasks);
  }
}

std::size_t MainThread::Pending() {
  std::lock_guard lock(Q().mutex);
  return Q().tasks.size();
}

}  // namespace engine
