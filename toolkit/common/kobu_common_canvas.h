// The toolkit's shared UI layer, made from the resource template "KobuCommonCanvas" under
// the KobuCommon object. It holds the ad loading overlay (PopupLoading, a
// KobuCommonPopupLoading) and the "no video" toast (goToastNoVideo, a ToastNoVideo). Those
// types belong to the ads layer, which builds on this one, so the references are typed as
// behaviours: the ads layer casts them, and either may be empty until its template fills it.
#pragma once

#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace KobuToolKit {

class KobuCommonCanvas : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> PopupLoading;
  engine::Ref<engine::Behaviour> goToastNoVideo;

  std::string_view TypeName() const override { return "KobuCommonCanvas"; }
  static void Fields(engine::FieldSet<KobuCommonCanvas>& f);
};

}  // namespace KobuToolKit
