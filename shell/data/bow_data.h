// BowData: the bow catalogue, a read-only configuration asset ("BowData" in the packaged
// resources) shared by everyone who asks. Bow id i (1-based) is entry i - 1; the number of
// entries is the number of bows, and the bow models and shop buttons use the same ids.
#pragma once

#include <string>
#include <vector>

namespace game {

struct BowInfor {
  std::string icBow;  // the bow's icon sprite, by name

  template <class S>
  static void Fields(S& f) {
    f("icBow", &BowInfor::icBow);
  }
};

struct BowData {
  static constexpr const char* kAssetName = "BowData";
  std::vector<BowInfor> bowInfors;

  // The shared instance (empty, and logged, when the asset is missing).
  static BowData& Instance();
  // The entry of bow `id`, or null for an id outside the catalogue.
  const BowInfor* Find(int id) const;

  template <class S>
  static void Fields(S& f) {
    f("bowInfors", &BowData::bowInfors);
  }
};

}  // namespace game
