/*
 * Plays the toast as a chain of tweens: background and text fade in together, the end of the
 * text's fade starts a delayed upward move, the start of that move launches both fade-outs, and
 * its end switches the object off. The chain lasts 0.5 + 1.0 + 1.5 = 3 seconds. Each tween is
 * targeted at the background's or the text's object, which is how StopTweens can cut the chain at
 * any stage.
 */
#include "toolkit/ads/mediation/toast_no_video.h"

#include "engine/tween/tweens.h"

namespace KobuToolKit {
namespace {

// The callbacks hold a ref because the graphic may go while the tween runs; reads then give white
// and writes do nothing.
engine::Tween FadeGraphic(engine::ui::Graphic& graphic, float alpha, float seconds) {
  engine::Ref<engine::ui::Graphic> ref(graphic);
  return engine::Tweens::Fade([ref] { return ref ? ref->color() : engine::Color::White(); },
                              [ref](const engine::Color& c) {
                                if (ref) ref->SetColor(c);
                              },
                              alpha, seconds)
      .SetTarget(graphic.gameObject())
      .SetEase(engine::Ease::Linear)
      .SetUpdate(true);
}

}  // namespace

void ToastNoVideo::StopTweens() {
  if (engine::ui::Image* background = bg.get()) engine::Tweens::Kill(background->gameObject());
  if (engine::ui::Text* label = text.get()) engine::Tweens::Kill(label->gameObject());
}

void ToastNoVideo::StartShow(std::string_view showText) {
  engine::ui::Image* background = bg.get();
  engine::ui::Text* label = text.get();
  if (!background || !label) {
    engine::Log::Warning("ToastNoVideo: the toast has no background or no text; nothing shown");
    return;
  }
  // Old tweens have to go before the colours and position are reset, or they would keep writing
  // over the new starting values.
  StopTweens();
  background->SetColor(engine::Color::White());
  label->SetText(showText);
  label->SetColor(engine::Color{1, 1, 1, 0});
  background->transform().SetLocalPosition({0, kStartY, 0});

  FadeGraphic(*background, kBackgroundAlpha, kFadeInSeconds);
  engine::Ref<ToastNoVideo> self(this);
  // Only the text's fade carries the continuation, so the second half is started once although two
  // fades end together.
  FadeGraphic(*label, 1, kFadeInSeconds).OnComplete([self] {
    ToastNoVideo* toast = self.get();
    if (!toast || !toast->bg || !toast->text) return;
    engine::ui::Image& back = *toast->bg;
    engine::ui::Text& words = *toast->text;
    engine::Ref<engine::ui::Image> backRef(back);
    engine::Ref<engine::ui::Text> wordsRef(words);
    engine::Tweens::LocalMoveY(back.transform(), kEndY, duration)
        .SetTarget(back.gameObject())
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetDelay(kHoldSeconds)
        .OnStart([backRef, wordsRef] {
          // Started from the move's OnStart so that the fade-outs wait out the hold and then run
          // alongside the move.
          if (backRef) FadeGraphic(*backRef, 0, duration);
          if (wordsRef) FadeGraphic(*wordsRef, 0, duration);
        })
        .OnComplete([self] {
          if (ToastNoVideo* t = self.get()) t->gameObject().SetActive(false);
        });
  });
}

void ToastNoVideo::Fields(engine::FieldSet<ToastNoVideo>& f) {
  f("bg", &ToastNoVideo::bg)("text", &ToastNoVideo::text);
}

}  // namespace KobuToolKit
