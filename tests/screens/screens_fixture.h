// The screens' test world: the manual clock, a fresh preference store, every component
// registered, the shipped assets (templates, BowData, sprites), a canvas with the cash
// counter, and the screen templates made from "Popups/...". An optional ad facade in the
// player's debug mode answers every rewarded video at once.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/platform/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/level/game_registration.h"
#include "screens/screens_registration.h"
#include "shell/data/bow_data.h"
#include "shell/data/user_cash.h"
#include "shell/data/user_data.h"
#include "tests/support/test_world.h"

namespace game::testing {

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    RegisterGameComponents();
    RegisterScreenComponents();
    engine::Resources::ClearCache();
    store_.Open(tw_.dataDir());
    storeScope_.Open(store_);
    engine::Random::Seed(7);

    canvas = &engine::ui::CreateUIObject("GameCanvas");
    // The shell outlives level scenes (the win screen's claim loads the next one).
    engine::DontDestroyOnLoad(*canvas);
    // The scaler first: the canvas sizes itself from it as it is switched on.
    auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(engine::ui::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetMatchWidthOrHeight(0.5f);
    canvas->AddComponent<engine::ui::Canvas>();

    engine::GameObject& frame =
        engine::ui::CreateUIObject("FrameCash", engine::ui::GetRectTransform(*canvas));
    frame.SetActive(false);
    engine::GameObject& icon =
        engine::ui::CreateUIObject("Coin", engine::ui::GetRectTransform(frame));
    engine::ui::GetRectTransform(icon)->SetAnchoredPosition({300, 800});
    engine::GameObject& label =
        engine::ui::CreateUIObject("TxtCash", engine::ui::GetRectTransform(frame));
    cash = frame.AddComponent<UserCash>();
    cash->icCash = &icon.transform();
    cash->txtCash = label.AddComponent<engine::ui::Text>();
    frame.SetActive(true);
  }
  ~ScreensTest() override {
    facade.reset();
    storeScope_.Close();
    engine::Resources::ClearCache();
    UserData::UseLevelWrap(nullptr);
  }

  // The template "Popups/<name>" made under the canvas, switched off; its screen component.
  template <class T>
  T& MakeScreen(const std::string& name) {
    engine::Prefab prefab = engine::Resources::LoadPrefab("Popups/" + name);
    EXPECT_TRUE(prefab) << "no template Popups/" << name;
    engine::GameObject* made = engine::Instantiate(prefab, &canvas->transform());
    EXPECT_NE(made, nullptr);
    made->SetActive(false);
    T* screen = made->GetComponent<T>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }

  // Every rewarded video is watched at once from now on.
  void WatchEveryVideo() {
    UserData::Setdebug_mode(true);
    facade = std::make_unique<NoluMobileAdImplement>();
  }

  static int BowCount() { return static_cast<int>(BowData::Instance().bowInfors.size()); }
  static void OwnEveryBow() {
    for (int id = 1; id <= BowCount(); ++id) UserData::SetBowUnlocked(id);
  }

  engine::testing::TestWorld tw_;
  engine::PreferenceStore store_;
  engine::ServiceScope<engine::PreferenceStore> storeScope_;
  engine::GameObject* canvas = nullptr;
  UserCash* cash = nullptr;
  std::unique_ptr<NoluMobileAdImplement> facade;
};

}  // namespace game::testing
