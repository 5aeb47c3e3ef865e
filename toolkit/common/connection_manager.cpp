#include "toolkit/common/connection_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/platform/http_client.h"
#include "engine/platform/network.h"
#include "toolkit/common/kobu_common_config.h"

namespace KobuToolKit {
namespace {

// Aborts the transfer when its routine ends early (another download won, the object went).
struct CancelOnExit {
  engine::HttpHandle& request;
  ~CancelOnExit() { request.Cancel(); }
};

}  // namespace

ConnectionManager* ConnectionManager::Instance() {
  if (ConnectionManager* live = instance.get()) return live;
  engine::GameObject& host = engine::GameObject::Create("ConnectionManager");
  instance = engine::Ref<ConnectionManager>(host.AddComponent<ConnectionManager>());
  return instance.get();
}

void ConnectionManager::CheckConnection(std::function<void(ConnectionResult)> completeMethod) {
  if (engine::Network::Reachability() == engine::NetworkReachability::NotReachable) {
    if (completeMethod) completeMethod(ConnectionResult::NetworkCardDisabled);
    return;
  }
  // A copy: the list may change while the downloads run.
  const std::vector<std::string> domains = KobuCommonConfig::DomainsCheckInternet();
  auto pass = std::make_shared<Pass>();
  pass->complete = std::move(completeMethod);
  pass->outstanding = static_cast<int>(domains.size());
  passes_.push_back(pass);
  availableServers += pass->outstanding;
  for (const std::string& url : domains) {
    if (!StartRoutine(Download(url, pass)) && !pass->done) {
      // The routine could not run (the object is switched off): that download failed.
      --availableServers;
      if (--pass->outstanding == 0) Finish(pass, ConnectionResult::CannotReachInternet);
    }
  }
}

engine::Routine ConnectionManager::Download(std::string url, std::shared_ptr<Pass> pass) {
  auto reply = std::make_shared<std::optional<engine::HttpResult>>();
  engine::HttpHandle request = engine::Http::Get(
      url, kProbeTimeoutSeconds, [reply](const engine::HttpResult& result) { *reply = result; });
  CancelOnExit cancel{request};
  if (!request.IsPending() && !reply->has_value()) reply->emplace();  // no client: a failure
  // g++ 12 destroys a shared_ptr captured by a lambda temporary inside a co_await expression
  // one time too many; a named awaiter over a plain pointer leaves it nothing to destroy.
  const std::optional<engine::HttpResult>* answer = reply.get();
  auto arrival = engine::Wait::Until([answer] { return answer->has_value(); });
  co_await arrival;

  const engine::HttpResult& result = **reply;
  if (result.ok() && result.error.empty()) {
    std::vector<std::shared_ptr<Pass>> answered = std::exchange(passes_, {});
    availableServers = 0;
    // Stops this routine too; it ends at its co_return. Callbacks run last, so a pass they
    // start is not stopped with the old ones.
    StopAllRoutines();
    for (const auto& p : answered) Finish(p, ConnectionResult::Working);
    co_return;
  }
  --availableServers;
  if (--pass->outstanding == 0) Finish(pass, ConnectionResult::CannotReachInternet);
}

void ConnectionManager::Finish(const std::shared_ptr<Pass>& pass, ConnectionResult result) {
  if (pass->done) return;
  pass->done = true;
  std::erase(passes_, pass);
  if (pass->complete) pass->complete(result);
}

}  // namespace KobuToolKit
