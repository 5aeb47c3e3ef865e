/*
 * Registers the canvas's two behaviour references under the field names by which a resource
 * template can fill them.
 */
#include "toolkit/common/kobu_common_canvas.h"

namespace KobuToolKit {

void KobuCommonCanvas::Fields(engine::FieldSet<KobuCommonCanvas>& f) {
  f("PopupLoading", &KobuCommonCanvas::PopupLoading)("goToastNoVideo",
                                                     &KobuCommonCanvas::goToastNoVideo);
}

}  // namespace KobuToolKit
