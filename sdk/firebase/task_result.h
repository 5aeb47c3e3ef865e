// How an asynchronous Firebase operation ended. Every operation hands its result to the
// caller's callback on the main thread, at the start of a later frame.
#pragma once

#include <functional>
#include <string>

namespace sdk::firebase {

enum class TaskStatus { Completed, Faulted, Canceled };

struct TaskResult {
  TaskStatus status = TaskStatus::Completed;
  // Why the task faulted or was cancelled, fit for a log line; empty when it completed.
  std::string error;

  bool IsCompletedSuccessfully() const { return status == TaskStatus::Completed; }
  bool IsFaulted() const { return status == TaskStatus::Faulted; }
  bool IsCanceled() const { return status == TaskStatus::Canceled; }
};

// Main thread, later frame, exactly once (never when the world ends first).
using TaskCallback = std::function<void(const TaskResult&)>;

}  // namespace sdk::firebase
