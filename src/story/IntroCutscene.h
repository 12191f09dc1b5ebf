#pragma once
// The intro of a first launch: on the scene's first frame the call rings (when the scene
// offers the intro and it has not been seen); answering starts the conversation. The cancel
// input, and the skip buttons, end the whole intro at any time: the call stops, the
// conversation ends, which marks the intro seen and requests PreGame.
#include "engine/core/Component.h"
#include "story/CallInterface.h"
#include "story/ConversationRunner.h"

namespace Zolta {

class IntroCutscene : public Engine::Behaviour {
  ENGINE_COMPONENT(IntroCutscene, "Zolta.IntroCutscene")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("conversationRunner", conversationRunner);
    v("callInterface", callInterface);
  }

  void StartConversation();
  void CancelConversation();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AnswerCallResponse() { StartConversation(); }

  Engine::Ref<ConversationRunner> conversationRunner;
  Engine::Ref<CallInterface> callInterface;
};

}  // namespace Zolta
