// UISystem: the UI's per-frame step, one per world. Right after input it lays the root
// canvases over the screen, lets the event system dispatch the pointer, and updates the
// controls' colour tints. It also keeps the canvases in drawing order for the renderer.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/event_system.h"

namespace engine::ui {

class Canvas;
class Selectable;
class ScreenSize;

class UISystem final : public WorldSystem {
 public:
  // Makes the input system first, so the UI always steps after it within the input step.
  UISystem();
  ~UISystem() override;

  static UISystem& Current();

  EventSystem& eventSystem() { return events_; }

  // Enabled root canvases, bottom first.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  std::vector<DrawItem> DrawList() const { return BuildDrawList(CanvasesInDrawOrder()); }
  void RefreshCanvases();

  void Input() override;

  // Canvases and controls register while enabled.
  void Register(Canvas& c);
  void Unregister(Canvas& c);
  void Register(Selectable& s);
  void Unregister(Selectable& s);

 private:
  std::vector<Ref<Canvas>> canvases_;  // in the order they were enabled
  std::vector<Ref<Selectable>> selectables_;
  ScreenSize* screen_;
  EventSystem events_{*this};
};

}  // namespace engine::ui
