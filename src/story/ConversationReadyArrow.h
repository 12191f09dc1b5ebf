#pragma once
// The small arrow that says a line is fully shown and a tap goes on: visible from the end of
// a line's reveal until the next line starts, switched at once without fading. It never
// takes input.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace Zolta {

class ConversationReadyArrow : public Engine::Behaviour {
  ENGINE_COMPONENT(ConversationReadyArrow, "Zolta.ConversationReadyArrow")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  bool IsShown() const { return canvasGroup && canvasGroup->alpha > 0; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartConversationItemResponse() { SetAlpha(0); }
  void FinishConversationItemResponse() { SetAlpha(1); }
  void SetAlpha(float alpha);

  Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Zolta
