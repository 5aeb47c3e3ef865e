#include "toolkit/ads/mediation/file_loader.h"

#include "engine/core/log.h"
#include "engine/platform/http_client.h"

namespace KobuToolKit {

engine::Routine FileLoader::LoadFile(std::shared_ptr<FileLoader> loader, std::string url,
                                     bool debug) {
  // The callback may outlive this routine (the owner switched off); it only fills the
  // shared loader then.
  engine::Http::Get(url, kTimeoutSeconds, [loader, debug](const engine::HttpResult& answer) {
    const bool reached = answer.status == engine::HttpResult::Status::Success ||
                         answer.status == engine::HttpResult::Status::HttpError;
    if (reached) {
      loader->result = answer.body;
    } else if (debug) {
      engine::Log::Warning("Could not download config file {}", answer.error);
    }
    loader->done = true;
  });
  FileLoader* watched = loader.get();
  co_await engine::Wait::Until([watched] { return watched->done; });
}

}  // namespace KobuToolKit
