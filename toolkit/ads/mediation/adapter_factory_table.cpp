/*
 * Keeps one adapter function per network; empty functions are never stored, so whatever Find
 * returns can be called without a further test.
 */
#include "toolkit/ads/mediation/adapter_factory_table.h"

#include <utility>

namespace KobuToolKit {

void AdapterFactoryTable::Set(SupportedAdvertisers network, AdapterFactory factory) {
  if (!factory) {
    factories_.erase(network);
    return;
  }
  factories_[network] = std::move(factory);
}

const AdapterFactory* AdapterFactoryTable::Find(SupportedAdvertisers network) const {
  const auto it = factories_.find(network);
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace KobuToolKit
