/*
 * Keeps one controller alive across scenes, prepares the emoji buttons, switches the screens and
 * sends the level events. Start gives each button its record; when a bow starts, the row is sorted
 * for the current level and its first button is chosen. The screen methods first switch everything
 * off and then turn on what they need. The analytics methods hand the tracker a callback that
 * builds the parameters from the tracker's state and logs them through the hub.
 */
#include "game/level/game_controller.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/bow/button_select_emoji.h"
#include "game/data/emoji_data.h"
#include "game/level/level_loader.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_data.h"
#include "toolkit/analytics/analytics_params.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/kobu_level_tracking.h"

namespace game {

using KobuToolKit::LevelTrackingEvent;

namespace {

std::string Name(LevelTrackingEvent e) {
  return std::string(KobuToolKit::ToString(e));
}
KobuToolKit::ObjectValue Int(std::int64_t v) {
  return v;
}
// Sent as the text "True" or "False", not as a boolean.
KobuToolKit::ObjectValue Flag(bool v) {
  return std::string(v ? "True" : "False");
}

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

}  // namespace

GameController* GameController::instance() {
  return instance_.get();
}

// A duplicate returns before it claims the instance, becomes the current host or is marked to
// survive scene loads.
void GameController::Awake() {
  GameController* existing = instance();
  if (existing && existing != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  BecomeCurrent(*this);
  engine::DontDestroyOnLoad(gameObject());
}

void GameController::Start() {
  // A rejected duplicate may still get this call, so it must not set up its own buttons.
  if (instance() != this) return;
  ConfigButtonData();
  if (SoundController* sound = SoundController::instance()) sound->AddSoundForButtons(gameObject());
}

void GameController::OnDestroy() {
  // Compared by id so that a destroyed duplicate does not clear the reference to the surviving
  // controller.
  if (instance_.id() == id()) instance_.Reset();
  Leave(*this);
}

void GameController::OnBowStart(Bow&) {
  // Without a loaded level the row stays as it was and no button is chosen.
  if (const LevelLoader* level = LevelLoader::instance()) {
    ActiveListButtonSelectEmoji(level->levelEmojisSetup);
  }
}

// Pairs by position, so it relies on the authored order of the list. ActiveListButtonSelectEmoji
// reorders that same list, and calling this afterwards could give buttons different records.
void GameController::ConfigButtonData() {
  const auto& records = EmojiData::Instance().emojiAnimationData;
  for (std::size_t i = 0; i < buttonSelectEmojis.size(); ++i) {
    ButtonSelectEmoji* button = buttonSelectEmojis[i].get();
    if (!button) continue;
    if (i >= records.size()) {
      engine::Log::Error(
          "GameController: emoji button {} has no record; EmojiData needs one per button", i);
      continue;
    }
    button->emojiAnimationData = records[i];
  }
}

void GameController::ActiveListButtonSelectEmoji(const std::vector<EmojiName>& characterEmojis) {
  // Hides all buttons first, so those left from the previous level do not stay visible.
  for (const auto& button : buttonSelectEmojis) {
    if (button) button->gameObject().SetActive(false);
  }
  // Sort key: the emoji's place in the level's list. For a level offering Sad and Love, the Sad
  // button gets 0, Love gets 1, and the others, as well as empty slots or buttons without a
  // record, get INT_MAX.
  const auto key = [&](const engine::Ref<ButtonSelectEmoji>& button) {
    if (!button || !button->emojiAnimationData) return INT_MAX;
    const auto it = std::find(characterEmojis.begin(), characterEmojis.end(),
                              button->emojiAnimationData->emojiName);
    return it == characterEmojis.end() ? INT_MAX : static_cast<int>(it - characterEmojis.begin());
  };
  // A stable sort keeps the buttons that are not offered in their previous relative order, since
  // they all share the key INT_MAX.
  std::stable_sort(buttonSelectEmojis.begin(), buttonSelectEmojis.end(),
                   [&](const auto& a, const auto& b) { return key(a) < key(b); });
  // Sorting changes only the list; the sibling indices carry the order over to the objects in the
  // hierarchy.
  for (std::size_t i = 0; i < buttonSelectEmojis.size(); ++i) {
    if (buttonSelectEmojis[i])
      buttonSelectEmojis[i]->transform().SetSiblingIndex(static_cast<int>(i));
  }
  // Shows buttons by position, not by emoji. This matches the level's list as long as each offered
  // emoji occurs once and has a button; two offered emojis then occupy slots 0 and 1.
  for (std::size_t i = 0; i < characterEmojis.size(); ++i) {
    if (i >= buttonSelectEmojis.size()) {
      engine::Log::Error("GameController: the level offers {} emojis but there are {} buttons",
                         characterEmojis.size(), buttonSelectEmojis.size());
      break;
    }
    ButtonSelectEmoji* button = buttonSelectEmojis[i].get();
    if (!button) continue;
    button->gameObject().SetActive(true);
    // Chosen after it is switched on; this is what arms the bow for the level.
    if (i == 0) button->ActionChooseEmoji();
  }
}

void GameController::LogCustomLevelStart(int levelName, const std::string& level_id,
                                         KobuToolKit::LevelTrackingMode levelMode) {
  KobuToolKit::KobuLevelTracking* tracking = KobuToolKit::KobuLevelTracking::Instance();
  if (!tracking) {
    engine::Log::Warning("GameController: no level tracker; level_start not logged");
    return;
  }
  // The parameters are read when the tracker runs the callback, not when it is passed. level_id is
  // captured by copy, so the callback does not depend on the caller's string.
  tracking->LogCustomLevelStart(levelName, levelMode, UserData::Cash(), -1, [tracking, level_id] {
    KobuToolKit::KobuAnalytics* hub = KobuToolKit::KobuAnalytics::Instance();
    if (!hub) return;
    // Braced lists are evaluated in order, so the first-time flag is worked out once.
    const KobuToolKit::ObjectParams params{
        {Name(LevelTrackingEvent::level_name), tracking->levelName()},
        {Name(LevelTrackingEvent::level_id), level_id},
        {Name(LevelTrackingEvent::level_mode), tracking->levelMode()},
        {Name(LevelTrackingEvent::resource_amount), Int(UserData::Cash())},
        {Name(LevelTrackingEvent::is_first_time), Flag(tracking->isFirstTimeStart())},
    };
    hub->LogEvent(Name(LevelTrackingEvent::level_start), params);
  });
}

void GameController::LogCustomLevelEnd(KobuToolKit::LevelTrackingResult result,
                                       const std::string& level_id) {
  KobuToolKit::KobuLevelTracking* tracking = KobuToolKit::KobuLevelTracking::Instance();
  // Without a tracker, or with eventLevelPlay unset, no end event is sent.
  if (!tracking || !tracking->eventLevelPlay) return;
  tracking->LogCustomLevelEnd(result, [tracking, level_id] {
    KobuToolKit::KobuAnalytics* hub = KobuToolKit::KobuAnalytics::Instance();
    if (!hub) return;
    const KobuToolKit::ObjectParams params{
        {Name(LevelTrackingEvent::level_name), tracking->levelName()},
        {Name(LevelTrackingEvent::level_id), level_id},
        {Name(LevelTrackingEvent::level_mode), tracking->levelMode()},
        {Name(LevelTrackingEvent::resource_amount), Int(UserData::Cash())},
        {Name(LevelTrackingEvent::result), Int(tracking->result())},
        {Name(LevelTrackingEvent::is_first_time), Flag(tracking->isFirstTimeEnd())},
        {Name(LevelTrackingEvent::is_win), Int(tracking->isWin())},
        {Name(LevelTrackingEvent::play_time), Int(tracking->playTime())},
        {Name(LevelTrackingEvent::inter_show), Int(tracking->interShow())},
        {Name(LevelTrackingEvent::video_reward), Int(tracking->videoReward())},
        {Name(LevelTrackingEvent::banner_show), Int(tracking->bannerShow())},
        {Name(LevelTrackingEvent::native_show), Int(tracking->nativeShow())},
        {Name(LevelTrackingEvent::mrec_show), Int(tracking->mrecShow())},
        {Name(LevelTrackingEvent::aoa_show), Int(tracking->aoaShow())},
        {Name(LevelTrackingEvent::revenue_in_level), tracking->revenueInLevel()},
    };
    hub->LogEvent(Name(LevelTrackingEvent::level_end), params);
  });
}

// Changes only what is visible. clickArrow keeps its value, so whether the bow takes input is
// controlled separately.
void GameController::DeactiveAllPopup() {
  Show(popupIngame, false);
  Show(popupMenu, false);
  Show(popupSetting, false);
  Show(popupShop, false);
  Show(popupWin, false);
  Show(frameCash, false);
}

void GameController::ShowPopupMenu() {
  DeactiveAllPopup();
  Show(popupMenu, true);
  Show(frameCash, true);
}

void GameController::ShowPopupWin() {
  DeactiveAllPopup();
  // The cash frame is among the things just switched off, so it has to be turned on again.
  Show(frameCash, true);
  Show(popupWin, true);
}

// Does not set clickArrow to false itself. The delay has an effect only if input was already
// blocked before the call.
void GameController::DelayAllowClick() {
  Invoke(&GameController::AllowClick, kAllowClickDelay);
}

}  // namespace game
