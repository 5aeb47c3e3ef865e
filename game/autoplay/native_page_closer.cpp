#include "game/autoplay/native_page_closer.h"

#include "engine/core/time.h"
#include "engine/ui/ui_objects.h"
#include "game/autoplay/ui_find.h"

namespace game {
namespace {

// A tap the page has not answered yet is repeated after this long.
constexpr double kRetapSeconds = 1.5;

}  // namespace

bool NativePageCloser::Step() {
  if (!NativePageUp()) {
    since_ = -1;
    return false;
  }
  const double now = engine::Time::unscaledTime();
  if (since_ < 0) {
    since_ = now;
    lastTap_ = -1;
  }
  if (engine::GameObject* close = FindNativePageClose();
      close && (lastTap_ < 0 || now - lastTap_ > kRetapSeconds)) {
    engine::ui::Tap(*close);
    lastTap_ = now;
  }
  return true;
}

double NativePageCloser::SecondsUp() const {
  return since_ < 0 ? 0 : engine::Time::unscaledTime() - since_;
}

}  // namespace game
