/*
 * A start or end fills the record, runs the hub call or the caller's action while the record is
 * complete, and after an end swaps in an empty record. BeginLevel and FinishLevel do the filling
 * for both the standard and the custom way, with eventLevelPlay as the state they share. The
 * getters of the first-time and win flags write to the preference store as they compute, so how
 * often they are read changes their answers.
 */
#include "toolkit/analytics/kobu_level_tracking.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/kobu_firebase.h"

namespace KobuToolKit {
namespace {

// Runs a caller's step; nothing it throws may reach the game's level flow.
void RunSwallowing(const std::function<void()>& step, const char* what) {
  // Calling an empty std::function throws std::bad_function_call, so a missing action is skipped
  // here without an error in the log.
  if (!step) return;
  try {
    step();
  } catch (const std::exception& e) {
    engine::Log::Error("KobuLevelTracking: {} failed: {}", what, e.what());
  } catch (...) {
    // Takes thrown values that do not derive from std::exception and so have no message to log.
    engine::Log::Error("KobuLevelTracking: {} failed", what);
  }
}

}  // namespace

KobuLevelTracking* KobuLevelTracking::CreateSingleton() {
  return KobuFirebase::LevelTracking();
}

// Replaces the whole record, so counts collected since the last end, or by a level that never
// ended, do not carry into the new level.
void KobuLevelTracking::BeginLevel(int levelNumber, LevelTrackingMode mode, int amount,
                                   int amountType2) {
  isLoged = true;
  eventLevelPlay = LevelEvent{};
  timeStartLevel = static_cast<float>(engine::Time::time());
  eventLevelPlay->levelName = "level_" + std::to_string(levelNumber);
  eventLevelPlay->levelMode = std::string(ToString(mode));
  eventLevelPlay->resourceAmount = amount;
  eventLevelPlay->resourceAmountType2 = amountType2;
}

// Completes the record for an end and tells the caller whether to go on. On false nothing was
// changed, and the caller must neither send nor reset.
bool KobuLevelTracking::FinishLevel(LevelTrackingResult levelResult) {
  if (!eventLevelPlay) {
    if (!isLoged) {
      engine::Log::Error(
          "KobuLevelTracking: a level end was logged before any level start; start the level "
          "first (nothing is sent)");
      return false;
    }
    // A level was started but the public record has been cleared since; the end goes into a new
    // record without a name or mode.
    eventLevelPlay = LevelEvent{};
  }
  eventLevelPlay->result = static_cast<std::int32_t>(levelResult);
  // The cast drops the fraction: a start at 10.0 and an end at 75.9 give 65.
  eventLevelPlay->playTime =
      static_cast<std::int32_t>(static_cast<float>(engine::Time::time()) - timeStartLevel);
  return true;
}

void KobuLevelTracking::LogLevelStart(int _levelName, LevelTrackingMode _levelMode,
                                      int _resourceAmount, int _resourceAmountType2) {
  BeginLevel(_levelName, _levelMode, _resourceAmount, _resourceAmountType2);
  RunSwallowing(
      [this] {
        // The hub gets the tracker itself and not a copy of the record, so BeginLevel must have
        // run first. Without a hub nothing is sent, but the record stays in place for the level.
        if (KobuAnalytics* hub = KobuAnalytics::Instance()) hub->LevelStartEvent(*this);
      },
      "sending level_start");
}

void KobuLevelTracking::LogLevelEnd(LevelTrackingResult _result) {
  if (!FinishLevel(_result)) return;
  RunSwallowing(
      [this] {
        if (KobuAnalytics* hub = KobuAnalytics::Instance()) hub->LevelEndEvent(*this);
      },
      "sending level_end");
  // Has to follow the send, because the hub is handed the tracker whose record this empties.
  // RunSwallowing makes sure it is reached even when sending throws.
  RefreshLevelEvent();
}

void KobuLevelTracking::LogCustomLevelStart(int _levelName, LevelTrackingMode _levelMode,
                                            int _resourceAmount, int _resourceAmountType2,
                                            const std::function<void()>& actionLogEvent) {
  BeginLevel(_levelName, _levelMode, _resourceAmount, _resourceAmountType2);
  RunSwallowing(actionLogEvent, "the level start action");
}

void KobuLevelTracking::LogCustomLevelEnd(LevelTrackingResult _result,
                                          const std::function<void()>& actionLogEvent) {
  if (!FinishLevel(_result)) return;
  RunSwallowing(actionLogEvent, "the level end action");
  RefreshLevelEvent();
}

// Leaves an empty record instead of none, because the field setters drop their value when there is
// no record.
void KobuLevelTracking::RefreshLevelEvent() {
  eventLevelPlay = LevelEvent{};
}

void KobuLevelTracking::RereshLogLevelEvent() {
  if (!eventLevelPlay && isLoged) eventLevelPlay = LevelEvent{};
}

// Tests and marks in one call: the first call for a key stores 1 and returns true, later ones
// return false. Level 5 in hard mode uses "level_5hardFirstTimeStart". The name and mode come from
// the current record, so it must be filled before the call.
bool KobuLevelTracking::FirstTimeFlag(const char* suffix) {
  const std::string key = levelName() + levelMode() + suffix;
  if (engine::PlayerPrefs::GetInt(key, 0) == 1) return false;
  engine::PlayerPrefs::SetInt(key, 1);
  return true;
}

// Read it once per start: a second read returns false and overwrites the true in the record.
bool KobuLevelTracking::isFirstTimeStart() {
  const bool flag = FirstTimeFlag("FirstTimeStart");
  isFirstTimeStart(flag);
  return flag;
}

bool KobuLevelTracking::isFirstTimeEnd() {
  const bool flag = FirstTimeFlag("FirstTimeEnd");
  isFirstTimeEnd(flag);
  return flag;
}

// Call it after FinishLevel has set the result, since a new record's 0 equals lose. Any other
// result counts as a win. The first win finds 0 stored, saves 1 and returns 0; the next win finds
// 1 and returns 1. A loss returns 0 and leaves the key alone. Reading twice after the same first
// win would give 0 and then 1.
std::int32_t KobuLevelTracking::isWin() {
  const std::string key = levelName() + levelMode() + "result";
  const int stored = engine::PlayerPrefs::GetInt(key, 0);
  const bool won = result() != static_cast<std::int32_t>(LevelTrackingResult::lose);
  std::int32_t flag = 0;
  if (stored != 1 && won) {
    engine::PlayerPrefs::SetInt(key, 1);
  } else {
    flag = stored == 1 && won ? 1 : 0;
  }
  isWin(flag);
  return flag;
}

// Generates the getter and setter of a record field that has the same name as the method. The
// first-time and win flags are written by hand because their getters compute and store.
#define KOBU_RECORD_PROPERTY(Type, name)                         \
  Type KobuLevelTracking::name() const {                         \
    return eventLevelPlay ? eventLevelPlay->name : Type{};       \
  }                                                              \
  void KobuLevelTracking::name(Type value) {                     \
    if (eventLevelPlay) eventLevelPlay->name = std::move(value); \
  }

KOBU_RECORD_PROPERTY(std::string, levelName)
KOBU_RECORD_PROPERTY(std::string, levelMode)
KOBU_RECORD_PROPERTY(std::int32_t, resourceAmount)
KOBU_RECORD_PROPERTY(std::int32_t, resourceAmountType2)
KOBU_RECORD_PROPERTY(std::int32_t, resourceIn)
KOBU_RECORD_PROPERTY(std::int32_t, resourceOut)
KOBU_RECORD_PROPERTY(std::int32_t, resourceInType2)
KOBU_RECORD_PROPERTY(std::int32_t, resourceOutType2)
KOBU_RECORD_PROPERTY(std::int32_t, result)
KOBU_RECORD_PROPERTY(std::int32_t, playTime)
KOBU_RECORD_PROPERTY(std::int32_t, interShow)
KOBU_RECORD_PROPERTY(std::int32_t, videoReward)
KOBU_RECORD_PROPERTY(std::int32_t, bannerShow)
KOBU_RECORD_PROPERTY(std::int32_t, aoaShow)
KOBU_RECORD_PROPERTY(std::int32_t, nativeShow)
KOBU_RECORD_PROPERTY(std::int32_t, mrecShow)
KOBU_RECORD_PROPERTY(double, revenueInLevel)
#undef KOBU_RECORD_PROPERTY

void KobuLevelTracking::isFirstTimeStart(bool value) {
  // Changes the record only, not the preference key, so the next read through the getter works the
  // flag out again and overwrites this value.
  if (eventLevelPlay) eventLevelPlay->isFirstTimeStart = value;
}
void KobuLevelTracking::isFirstTimeEnd(bool value) {
  if (eventLevelPlay) eventLevelPlay->isFirstTimeEnd = value;
}
void KobuLevelTracking::isWin(std::int32_t value) {
  if (eventLevelPlay) eventLevelPlay->isWin = value;
}

}  // namespace KobuToolKit
