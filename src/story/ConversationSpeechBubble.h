#pragma once
// One speech bubble of a conversation, the root of a bubble template: the body that grows and
// moves, the revealer of its label, and the pointer towards the speaker, which fades once a
// newer bubble takes over.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "story/TextRevealer.h"

namespace Zolta {

class ConversationSpeechBubble : public Engine::Behaviour {
  ENGINE_COMPONENT(ConversationSpeechBubble, "Zolta.ConversationSpeechBubble")
 public:
  static constexpr float TailFadeSeconds = 0.1f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("bubble", bubble);
    v("text", text);
    v("tail", tail);
    v("tailCanvas", tailCanvas);
  }

  Engine::RectTransform* Bubble() const { return bubble.Get(); }
  TextRevealer* Text() const { return text.Get(); }
  Engine::RectTransform* Tail() const { return tail.Get(); }
  // Fades the tail out over TailFadeSeconds.
  void HideTail();

 private:
  Engine::Ref<Engine::RectTransform> bubble;
  Engine::Ref<TextRevealer> text;
  Engine::Ref<Engine::RectTransform> tail;
  Engine::Ref<Engine::CanvasGroup> tailCanvas;
};

}  // namespace Zolta
