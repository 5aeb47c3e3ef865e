// FileLoader: downloads one text document (the external ad-order document) with the engine's
// HTTP GET. A connection failure or time-out leaves no text (with a warning when debugging);
// any answer from the server, an HTTP error page included, is kept as the text. Lives for
// one download.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/routine.h"

namespace KobuToolKit {

class FileLoader {
 public:
  static constexpr double kTimeoutSeconds = 30;  // real time

  // A routine to start on a behaviour; it ends when the download has ended. The loader is
  // shared with the routine, so either may go first.
  static engine::Routine LoadFile(std::shared_ptr<FileLoader> loader, std::string url, bool debug);
  // The downloaded text, or none.
  const std::optional<std::string>& GetResult() const { return result; }
  bool IsDone() const { return done; }

 private:
  std::optional<std::string> result;
  bool done = false;
};

}  // namespace KobuToolKit
