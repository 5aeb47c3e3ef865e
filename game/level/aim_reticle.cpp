/*
 * Follows the waiting arrow's curve as a chain of short raycasts and puts the HUD mark on the
 * first hit. LateUpdate collects the bow, its camera and the host, asks WhereItStrikes for a world
 * point and converts it to screen and then canvas coordinates. A missing piece at any stage ends
 * in Hide. No strike is kept between frames.
 */
#include "game/level/aim_reticle.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "game/bow/arrow.h"
#include "game/bow/bow.h"
#include "game/bow/bow_host.h"
#include "game/data/emoji_types.h"

namespace game {

std::optional<AimReticle::Strike> AimReticle::WhereItStrikes(const Bow& bow) {
  const Arrow* arrow = bow.CurrentArrow.get();
  if (!arrow || !bow.RopeTransform || !bow.directionTransform) return std::nullopt;
  const engine::Vector3 start = bow.RopeTransform->position();
  const engine::Vector3 along = bow.directionTransform->position() - start;
  // Normalizing a zero-length direction would produce NaN positions.
  if (glm::length(along) <= 0) return std::nullopt;
  const engine::Vector3 velocity = glm::normalize(along) * bow.ArrowSpeed;
  // An arrow without a rigidbody is treated as falling.
  const bool falls = !arrow->rb || arrow->rb->useGravity;
  const engine::Vector3 gravity = falls ? engine::Physics::gravity() : engine::Vector3(0);
  engine::Vector3 from = start;
  // 1.6 s in steps of 0.08 s gives 20 segments. The small margin keeps rounding in the summed t
  // from dropping the last one.
  for (float t = kStepSeconds; t <= kHorizonSeconds + 1e-4f; t += kStepSeconds) {
    // Each point is computed from the start, so position errors do not build up. With a gravity of
    // 10, the drop at 0.8 s is 0.5 * 10 * 0.64 = 3.2 m.
    const engine::Vector3 to = start + velocity * t + 0.5f * gravity * t * t;
    const engine::Vector3 step = to - from;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, step, hit, glm::length(step))) {
      const bool character =
          hit.collider && hit.collider->gameObject().CompareTag(ToString(TagName::Character));
      return Strike{hit.point, character};
    }
    from = to;
  }
  return std::nullopt;
}

void AimReticle::OnDisable() {
  Hide();
}

void AimReticle::Hide() {
  if (engine::ui::Image* mark = reticle.get(); mark && mark->gameObject().activeSelf()) {
    mark->gameObject().SetActive(false);
  }
}

void AimReticle::LateUpdate() {
  engine::ui::Image* mark = reticle.get();
  const Bow* bow = Bow::instance();
  const BowHost* host = BowHost::current();
  engine::Camera* camera = bow && bow->_camera ? bow->_camera.get() : nullptr;
  if (!mark || !bow || !camera || (host && !host->BowTakesInput())) {
    Hide();
    return;
  }
  const std::optional<Strike> strike = WhereItStrikes(*bow);
  const engine::Vector3 screen =
      strike ? camera->WorldToScreenPoint(strike->point) : engine::Vector3(0);
  auto* area = dynamic_cast<engine::ui::RectTransform*>(mark->transform().parent());
  // Requires positive depth, so a strike behind the camera shows no mark.
  const auto local = area && strike && screen.z > 0
                         ? area->ScreenPointToLocal(engine::Vector2(screen.x, screen.y))
                         : std::nullopt;
  if (!local) {
    Hide();
    return;
  }
  engine::ui::RectTransform* rt = engine::ui::GetRectTransform(mark->gameObject());
  const engine::Vector2 centre(0.5f, 0.5f);
  if (rt->anchorMin() != centre || rt->anchorMax() != centre) {
    rt->SetAnchorMin(centre);
    rt->SetAnchorMax(centre);
  }
  // With both anchors at the parent's centre, the position counts from there: local (30, 20) in an
  // area centred on (10, 0) becomes (20, 20).
  rt->SetAnchoredPosition(*local - area->rect().center());
  mark->SetColor(strike->character ? onCharacter : idle);
  // Shown last, so the mark appears already placed and tinted.
  if (!mark->gameObject().activeSelf()) mark->gameObject().SetActive(true);
}

}  // namespace game
