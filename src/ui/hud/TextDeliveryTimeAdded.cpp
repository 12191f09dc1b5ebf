/*
 * Each delivery event writes the added time, shows the label at once and starts a chain of tweens,
 * in which the completion of one step starts the next: grow, shrink, then a delayed fade. The
 * label sits on an object of its own, reached through the rect.
 */
#include "ui/hud/TextDeliveryTimeAdded.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "world/DeliverySpot.h"

namespace Zolta {

void TextDeliveryTimeAdded::Awake() {
  if (Engine::RectTransform* rect = timeAddedRectTransform.Get())
    timeAddedCanvasGroup = rect->gameObject().GetComponent<Engine::CanvasGroup>();
  DeliverySpot::OnMakeDelivery.Subscribe<&TextDeliveryTimeAdded::MakeDeliveryResponse>(this);
}

void TextDeliveryTimeAdded::Start() {
  // Hidden until the first delivery, which sets the alpha to 1.
  if (Engine::CanvasGroup* group = timeAddedCanvasGroup.Get()) group->alpha = 0;
}

void TextDeliveryTimeAdded::OnDestroy() {
  DeliverySpot::OnMakeDelivery.Unsubscribe<&TextDeliveryTimeAdded::MakeDeliveryResponse>(this);
}

void TextDeliveryTimeAdded::WriteTimeAdded() {
  Engine::Text* label = timeAddedText.Get();
  if (!label || !registry) return;
  // Shortest form of the seconds (20, 7.5) into the label's own buffer.
  char seconds[32];
  char* end = std::to_chars(seconds, seconds + sizeof seconds, registry->AdditionalDeliveryTime()).ptr;
  label->text.assign("+ ");
  label->text.append(seconds, end);
  label->text.push_back('"');
}

void TextDeliveryTimeAdded::MakeDeliveryResponse(int) {
  WriteTimeAdded();
  Engine::RectTransform* rect = timeAddedRectTransform.Get();
  Engine::CanvasGroup* group = timeAddedCanvasGroup.Get();
  if (!rect || !group) return;
  // Both tweens must stop first: a fade left from the previous delivery would go on pulling the
  // alpha down, and an old scale would work against the new one.
  Engine::Tweens::Kill(*rect);
  Engine::Tweens::Kill(*group);
  group->alpha = 1;
  Engine::Tweens::Scale(*rect, PopScale, PopSeconds).OnComplete(Engine::Delegate<>::Member<&TextDeliveryTimeAdded::ScaleBack>(this));
}

void TextDeliveryTimeAdded::ScaleBack() {
  if (Engine::RectTransform* rect = timeAddedRectTransform.Get())
    Engine::Tweens::Scale(*rect, 1, PopSeconds).OnComplete(Engine::Delegate<>::Member<&TextDeliveryTimeAdded::FadeOut>(this));
}

void TextDeliveryTimeAdded::FadeOut() {
  // The delay is the hold; the label stays fully visible until it has passed.
  if (Engine::CanvasGroup* group = timeAddedCanvasGroup.Get()) Engine::Tweens::Fade(*group, 0, FadeSeconds).SetDelay(HoldSeconds);
}

}  // namespace Zolta
