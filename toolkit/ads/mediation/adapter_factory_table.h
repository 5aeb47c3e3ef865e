// AdapterFactoryTable: which function makes the adapter of each ad network. The mediation
// knows only the adapter contract; the composition root (app/, or a test) fills a table with
// the real adapters (or fakes) and opens an engine::ServiceScope over it for the run. The
// manager reads the current table when it sets up its networks.
#pragma once

#include <map>

#include "toolkit/ads/adapters/ad_types.h"
#include "toolkit/ads/adapters/custom_ads.h"

namespace KobuToolKit {

class AdapterFactoryTable {
 public:
  // Replaces the network's function; an empty function removes it.
  void Set(SupportedAdvertisers network, AdapterFactory factory);
  // The network's function, or null. Valid until the table changes.
  const AdapterFactory* Find(SupportedAdvertisers network) const;

 private:
  std::map<SupportedAdvertisers, AdapterFactory> factories_;
};

}  // namespace KobuToolKit
