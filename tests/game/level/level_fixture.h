// The level's test world: the gameplay world plus the persistent shell a level plays under —
// a canvas holding the game controller, the HUD with its target frames and buttons, the menu,
// the cash frame and a stand-in for the win screen — and the toolkit's level tracker and analytics
// hub writing to an event log of the test's own.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "game/level/frame_target.h"
#include "game/level/game_controller.h"
#include "game/level/level_flow.h"
#include "game/level/target_hud.h"
#include "sdk/common/event_log.h"
#include "shell/data/user_data.h"
#include "tests/game/characters/gameplay_fixture.h"
#include "toolkit/analytics/kobu_analytics.h"
#include "toolkit/analytics/kobu_level_tracking.h"

namespace game::testing {

// What the level needs of the win screen (the real one lives above it, in screens/): the bow
// rests while it is up, and its Next loads the stored level under the menu.
class WinScreenStandIn : public engine::Behaviour {
 public:
  engine::ui::Button* btnNext = nullptr;

 protected:
  void Awake() override {
    if (btnNext) btnNext->onClick.AddListener([] { LevelFlow::LoadStoredLevel(); }, this);
  }
  void OnEnable() override {
    if (GameController* controller = GameController::instance()) controller->clickArrow = false;
  }
};

class LevelTest : public GameplayTest {
 protected:
  struct Frame {
    FrameTarget* frame;
    engine::ui::Image* icon;
    engine::GameObject* tick;
    engine::GameObject* lock;
  };

  static engine::GameObject& UI(const std::string& name, engine::GameObject& parent,
                                engine::Vector2 at = {0, 0}, engine::Vector2 size = {100, 100}) {
    engine::GameObject& o = engine::ui::CreateUIObject(name, engine::ui::GetRectTransform(parent));
    engine::ui::GetRectTransform(o)->SetAnchoredPosition(at);
    engine::ui::GetRectTransform(o)->SetSizeDelta(size);
    return o;
  }
  static engine::ui::Button& MakeButton(const std::string& name, engine::GameObject& parent,
                                        engine::Vector2 at) {
    engine::GameObject& o = UI(name, parent, at, {160, 80});
    o.AddComponent<engine::ui::Image>();
    return *o.AddComponent<engine::ui::Button>();
  }

  // The shell as the loading scene holds it, with `frames` target frames on the HUD.
  void MakeShell(int frames = 4) {
    engine::GameObject& canvas = engine::ui::CreateUIObject("GameCanvas");
    canvas.AddComponent<engine::ui::Canvas>();
    controller = canvas.AddComponent<GameController>();

    engine::GameObject& ingame = UI("PopupIngame", canvas);
    ingame.SetActive(false);
    hud = ingame.AddComponent<TargetHud>();
    hud->btnSkip = &MakeButton("Skip", ingame, {200, 400});
    hud->btnBack = &MakeButton("Back", ingame, {-200, 400});
    for (int i = 0; i < frames; ++i) {
      engine::GameObject& f = UI(fmt::format("Frame{}", i), ingame, {-150.f + 100.f * i, 300});
      Frame parts{f.AddComponent<FrameTarget>(), UI("Icon", f).AddComponent<engine::ui::Image>(),
                  &UI("Tick", f), &UI("Lock", f)};
      parts.frame->imgTarget = parts.icon;
      parts.frame->objCompleted = parts.tick;
      parts.frame->objLock = parts.lock;
      hud->frameTargets.emplace_back(parts.frame);
      this->frames.push_back(parts);
    }

    menu = &UI("PopupMenu", canvas);
    cash = &UI("FrameCash", canvas);
    engine::GameObject& winScreen = UI("PopupWin", canvas, {0, 0}, {500, 800});
    winScreen.SetActive(false);
    engine::ui::Button& next = MakeButton("Next", winScreen, {0, -200});
    win = winScreen.AddComponent<WinScreenStandIn>();
    win->btnNext = &next;

    controller->popupIngame = &ingame;
    controller->popupMenu = menu;
    controller->frameCash = cash;
    controller->popupWin = &winScreen;
  }

  // The toolkit's tracker and hub, sending to Firebase as a started toolkit does.
  void MakeAnalytics() {
    engine::GameObject& o = engine::GameObject::Create("KobuFirebase");
    o.AddComponent<KobuToolKit::KobuLevelTracking>();
    auto* hub = o.AddComponent<KobuToolKit::KobuAnalytics>();
    hub->EnableAnalytics = true;
    hub->IsFirebaseInitialized = true;
  }

  // What the menu's Play does: level start logged, HUD up, the bow allowed shortly after.
  void Play() { ASSERT_TRUE(LevelFlow::Play()); }

  std::vector<sdk::EventLogEntry> Events(std::string_view name) const {
    std::vector<sdk::EventLogEntry> out;
    for (const auto& e : log_.Entries(sdk::kServiceFirebase, sdk::kKindEvent)) {
      if (e.name == name) out.push_back(e);
    }
    return out;
  }

  engine::ScopedService<sdk::EventLog> log_;
  GameController* controller = nullptr;
  TargetHud* hud = nullptr;
  WinScreenStandIn* win = nullptr;
  engine::GameObject* menu = nullptr;
  engine::GameObject* cash = nullptr;
  std::vector<Frame> frames;
};

}  // namespace game::testing
