/*
 * Sets the heart's picture and its throb separately, so either still works when the other's
 * component is missing.
 */
#include "ui/hud/HeartContainer.h"

namespace Zolta {

void HeartContainer::Awake() {
  // Hashed once here, so that Throb needs no string lookup; Throb relies on Awake having run.
  throbHash = Engine::Animator::StringToHash("throb");
  SetFill(1);
}

void HeartContainer::Throb() {
  if (Engine::Animator* heartAnimator = animator.Get()) heartAnimator->SetTrigger(throbHash);
}

void HeartContainer::Activate(bool throb, bool halfHeart) {
  SetFill(halfHeart ? 0.5f : 1.0f);
  if (throb) Throb();
}

void HeartContainer::Deactivate(bool throb) {
  SetFill(0);
  if (throb) Throb();
}

void HeartContainer::SetFill(float amount) {
  if (Engine::Image* image = heartImage.Get()) image->SetFillAmount(amount);
}

// A missing image reads as 0, the same as an empty heart.
float HeartContainer::Fill() const {
  Engine::Image* image = heartImage.Get();
  return image ? image->FillAmount() : 0.0f;
}

}  // namespace Zolta
