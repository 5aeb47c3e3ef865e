/*
 * Turns a path or a visible text into a UI object to tap. FindTappable tries the path first and
 * then scans the texts; FindButton keeps only results that are interactable, and FindGoOnButton
 * calls it with a fixed order of preference. The native page is looked up by fixed paths alone.
 * Nothing is cached, so each call searches anew.
 */
#include "game/autoplay/ui_find.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"

namespace game {
namespace {

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The label usually sits below its button, so the nearest button wins, starting with the object
// itself.
engine::ui::Button* ButtonAbove(engine::Transform& from) {
  for (engine::Transform* t = &from; t; t = t->parent()) {
    if (auto* button = t->gameObject().GetComponent<engine::ui::Button>()) return button;
  }
  return nullptr;
}

// False for an object without a Button, which is how FindButton turns down plain texts.
bool Interactable(engine::GameObject& object) {
  const auto* button = object.GetComponent<engine::ui::Button>();
  return button && button->enabled() && button->IsInteractable();
}

}  // namespace

engine::GameObject* FindTappable(std::string_view pathOrText) {
  if (engine::GameObject* byPath = engine::ui::FindByPath(pathOrText)) return byPath;
  const std::string_view wanted = Trim(pathOrText);
  if (wanted.empty()) return nullptr;
  engine::GameObject* labelled = nullptr;
  engine::GameObject* plain = nullptr;
  for (engine::ui::Text* text : engine::World::Current().FindObjectsOfType<engine::ui::Text>()) {
    if (!text->enabled() || Trim(text->text()) != wanted) continue;
    if (engine::ui::Button* button = ButtonAbove(text->transform())) {
      if (Interactable(button->gameObject())) return &button->gameObject();
      // Only the first switched-off match is remembered, and the search goes on for one that
      // works.
      if (!labelled) labelled = &button->gameObject();
    } else if (!plain) {
      plain = &text->gameObject();
    }
  }
  return labelled ? labelled : plain;
}

engine::GameObject* FindButton(std::initializer_list<std::string_view> candidates) {
  for (std::string_view candidate : candidates) {
    engine::GameObject* found = FindTappable(candidate);
    // A candidate that is found but switched off does not end the search; the next is tried.
    if (found && Interactable(*found)) return found;
  }
  return nullptr;
}

engine::GameObject* FindGoOnButton() {
  return FindButton({"No thanks", "Claim", "GameCanvas/PopupWin/BtnNext", "Next"});
}

bool NativePageUp() {
  return engine::ui::FindByPath(kNativePagePath) != nullptr;
}

engine::GameObject* FindNativePageClose() {
  engine::GameObject* close = engine::ui::FindByPath(kNativePageClosePath);
  return close && Interactable(*close) ? close : nullptr;
}

}  // namespace game
