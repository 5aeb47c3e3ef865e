// CanvasGroup: fades and locks a whole subtree. Groups nest: alphas multiply, and
// interactable / blocksRaycasts hold only when every enclosing group allows them, up to a
// group that ignores its parents. Only enabled groups on active objects count.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class CanvasGroup : public Behaviour {
 public:
  // What the enclosing groups make of an element.
  struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
  };

  std::string_view TypeName() const override { return "CanvasGroup"; }

  float alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to 0..1
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // False lets ray casts pass through the subtree to what lies below.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  // The groups on `element`'s object and its ancestors, combined.
  static State Resolve(const Transform& element);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
