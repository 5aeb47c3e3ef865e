/*
 * Turns the primary mouse button into presses, releases and clicks on UI handlers, with the draw
 * list read backwards as the hit-test order. Process drives it each frame: Press finds a handler
 * and stores it with the press position, and Release takes both back to decide on a click.
 * Handlers can switch off or destroy objects, so the stored references are read again between
 * callbacks.
 */
#include "engine/ui/event_system.h"

#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// Handlers are outside code to the frame: one that throws is logged and the frame goes on.
template <class F>
void Guarded(const char* what, Behaviour& handler, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} on '{}' threw: {}", what, handler.gameObject().name, e.what());
  } catch (...) {
    Log::Error("{} on '{}' threw", what, handler.gameObject().name);
  }
}

PointerEventHandler* AsHandler(Behaviour* b) {
  return dynamic_cast<PointerEventHandler*>(b);
}

}  // namespace

EventSystem& EventSystem::current() {
  return UISystem::Current().eventSystem();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 pixels) const {
  std::vector<RaycastResult> hits;
  const std::vector<DrawItem> items = ui_->DrawList();
  // The list is bottom first, so counting down gives the topmost hit first. Testing before
  // decrementing keeps the unsigned index from wrapping, also on an empty list.
  for (std::size_t i = items.size(); i-- > 0;) {
    const DrawItem& item = items[i];
    Graphic& g = *item.graphic;
    if (!g.raycastTarget() || !item.blocksRaycasts) continue;
    if (g.gameObject().layer != kUILayer) continue;
    const RectTransform* rt = g.rectTransform();
    if (!rt || !rt->ContainsScreenPoint(pixels)) continue;
    // The list index serves as depth, so it is comparable across canvases, not just inside one.
    hits.push_back({&g.gameObject(), &g, item.canvas, item.canvas->sortingOrder(),
                    static_cast<int>(i), 0, pixels});
  }
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
  return !RaycastAll(Input::mousePosition()).empty();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  const Touch* t = InputSystem::Current().FindTouch(fingerId);
  return t && !RaycastAll(t->position).empty();
}

GameObject* EventSystem::currentSelectedGameObject() const {
  return selected_.get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = selected_.get();
  if (old == object) return;
  // Stored before any callback runs, so a handler that asks for the selection sees the new one,
  // and selecting the same object again returns early.
  selected_ = object;
  if (old) {
    for (Selectable* s : old->GetComponents<Selectable>())
      Guarded("OnDeselect", *s, [&] { s->OnDeselect(); });
  }
  // An OnDeselect handler may have changed the selection again; this object then gets no OnSelect.
  if (object && selected_.get() == object) {
    for (Selectable* s : object->GetComponents<Selectable>())
      Guarded("OnSelect", *s, [&] { s->OnSelect(); });
  }
}

Behaviour* EventSystem::HandlerAt(Vector2 pixels) const {
  const std::vector<RaycastResult> hits = RaycastAll(pixels);
  if (hits.empty()) return nullptr;
  // The topmost element takes the pointer, for itself or for the nearest ancestor that
  // handles it; elements below never see it.
  for (const Transform* t = &hits.front().gameObject->transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (!c->IsBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c.get());
      if (b->isActiveAndEnabled() && AsHandler(b)) return b;
    }
  }
  return nullptr;
}

void EventSystem::Press(Vector2 pixels) {
  Behaviour* handler = HandlerAt(pixels);
  pressed_ = handler;
  pressPosition_ = pixels;
  auto* control = dynamic_cast<Selectable*>(handler);
  // A press on empty space, or on anything but an interactable control, clears the selection.
  SetSelectedGameObject(control && control->IsInteractable() ? &control->gameObject() : nullptr);
  // The selection callbacks above may have disabled the handler, so it is fetched and checked
  // again.
  if (Behaviour* h = pressed_.get(); h && h->isActiveAndEnabled()) {
    Guarded("OnPointerDown", *h, [&] { AsHandler(h)->OnPointerDown({pixels, pixels}); });
  }
}

void EventSystem::Release(Vector2 pixels) {
  const Ref<Behaviour> pressedRef = pressed_;
  // Cleared before the handlers run, so the press is already over if they call back into the event
  // system.
  pressed_.Reset();
  Behaviour* pressed = pressedRef.get();
  if (!pressed || !pressed->isActiveAndEnabled()) return;
  const PointerEventData data{pixels, pressPosition_};
  Guarded("OnPointerUp", *pressed, [&] { AsHandler(pressed)->OnPointerUp(data); });
  // The up handler may have switched things off; only a handler still there is clicked.
  if (pressedRef.get() != pressed || !pressed->isActiveAndEnabled()) return;
  // Handlers are compared, not graphics: a press on a button's label and a release on its
  // background still make a click, as both lead to the same handler.
  if (HandlerAt(pixels) == pressed) {
    Guarded("OnPointerClick", *pressed, [&] { AsHandler(pressed)->OnPointerClick(data); });
  }
}

void EventSystem::Process() {
  if (!enabled_) {
    // Forgets a press held while switched off, so a release after switching on again does not
    // click it.
    pressed_.Reset();
    return;
  }
  const Vector2 pointer = Input::mousePosition();
  // Release comes first to end a press from an earlier frame; after Press it would consume the one
  // just begun.
  if (Input::GetMouseButtonUp(0)) Release(pointer);
  if (Input::GetMouseButtonDown(0)) Press(pointer);
}

}  // namespace engine::ui
