/*
 * Finds the toolkit's toast through its common UI layer, switches its object on and starts it with
 * the text.
 */
#include "screens/screen_toast.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "toolkit/ads/mediation/toast_no_video.h"
#include "toolkit/common/kobu_common.h"
#include "toolkit/common/kobu_common_canvas.h"

namespace game {

void ShowScreenToast(std::string_view text) {
  engine::Log::Info("screen toast: \"{}\"", text);
  KobuToolKit::KobuCommonCanvas* ui = KobuToolKit::KobuCommon::UI();
  engine::Behaviour* behaviour = ui ? ui->goToastNoVideo.get() : nullptr;
  auto* toast = dynamic_cast<KobuToolKit::ToastNoVideo*>(behaviour);
  // A dynamic_cast of null gives null, so a missing UI layer, an empty field and a component of
  // another type all end here.
  if (!toast) {
    engine::Log::Warning("screen toast: the toolkit's UI layer has no toast");
    return;
  }
  toast->gameObject().SetActive(true);
  toast->StartShow(text);
}

}  // namespace game
