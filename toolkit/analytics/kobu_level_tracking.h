// KobuLevelTracking: keeps the record of the level being played and turns it into
// "level_start" and "level_end", with first-time and repeat-win flags remembered per level
// name and mode in the preference store. The standard way sends the toolkit's own parameter
// set through the analytics hub; the custom way prepares and resets the record the same way
// but runs the caller's action instead, which builds its own event from the record.
//
// From the first start on there is always a record: the level's between start and end, an
// empty collecting one between an end and the next start (the mediation counts ads into it).
// An end with no level ever started in the process has no record to finish: it is logged
// and does nothing.
//
// A companion component made by the Firebase bootstrap. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/analytics/level_event.h"
#include "toolkit/analytics/level_tracking_names.h"
#include "toolkit/common/persistent_lazy_singleton.h"

namespace KobuToolKit {

class KobuLevelTracking : public PersistentLazySingleton<KobuLevelTracking> {
 public:
  // Instance(): the tracker made first in this run, else the bootstrap's companion, kept
  // (null before Initialize, and once the tracker was destroyed). This is its finding: the
  // tracker is never made here.
  static KobuLevelTracking* CreateSingleton();

  // Game time (seconds) of the last start.
  float timeStartLevel = 0;
  // A level was started in this process.
  bool isLoged = false;
  // The current record; none before the first start.
  std::optional<LevelEvent> eventLevelPlay;

  // `_levelName` is the level number ("level_" + it); an amount of -1 is not tracked.
  void LogLevelStart(int _levelName, LevelTrackingMode _levelMode, int _resourceAmount,
                     int _resourceAmountType2);
  void LogLevelEnd(LevelTrackingResult _result);
  // As above, but `actionLogEvent` runs in place of sending (nothing is sent without one);
  // an exception it throws is logged and swallowed, and the record is still reset.
  void LogCustomLevelStart(int _levelName, LevelTrackingMode _levelMode, int _resourceAmount,
                           int _resourceAmountType2, const std::function<void()>& actionLogEvent);
  void LogCustomLevelEnd(LevelTrackingResult _result, const std::function<void()>& actionLogEvent);
  void RefreshLevelEvent();
  // Makes an empty record when there is none and a level was started.
  void RereshLogLevelEvent();

  // The record's fields. Reading without a record gives zero values; writing without one
  // does nothing.
  std::string levelName() const;
  void levelName(std::string value);
  std::string levelMode() const;
  void levelMode(std::string value);
  std::int32_t resourceAmount() const;
  void resourceAmount(std::int32_t value);
  std::int32_t resourceAmountType2() const;
  void resourceAmountType2(std::int32_t value);
  // Reading a flag works it out: true the first time for this level name and mode on the
  // install (the key is then stored), false afterwards. The record receives it.
  bool isFirstTimeStart();
  void isFirstTimeStart(bool value);
  bool isFirstTimeEnd();
  void isFirstTimeEnd(bool value);
  std::int32_t resourceIn() const;
  void resourceIn(std::int32_t value);
  std::int32_t resourceOut() const;
  void resourceOut(std::int32_t value);
  std::int32_t resourceInType2() const;
  void resourceInType2(std::int32_t value);
  std::int32_t resourceOutType2() const;
  void resourceOutType2(std::int32_t value);
  std::int32_t result() const;
  void result(std::int32_t value);
  // Reading works the repeat-win flag out: 0 for the first win of the level and for a loss,
  // 1 for every later win.
  std::int32_t isWin();
  void isWin(std::int32_t value);
  std::int32_t playTime() const;
  void playTime(std::int32_t value);
  std::int32_t interShow() const;
  void interShow(std::int32_t value);
  std::int32_t videoReward() const;
  void videoReward(std::int32_t value);
  std::int32_t bannerShow() const;
  void bannerShow(std::int32_t value);
  std::int32_t aoaShow() const;
  void aoaShow(std::int32_t value);
  std::int32_t nativeShow() const;
  void nativeShow(std::int32_t value);
  std::int32_t mrecShow() const;
  void mrecShow(std::int32_t value);
  double revenueInLevel() const;
  void revenueInLevel(double value);

 private:
  void BeginLevel(int levelNumber, LevelTrackingMode mode, int amount, int amountType2);
  bool FinishLevel(LevelTrackingResult result);
  bool FirstTimeFlag(const char* suffix);
};

}  // namespace KobuToolKit
