#pragma once
// Plays a conversation between Boss and Dere on its panel: the portraits slide in, the
// speaker's portrait is lit and the other dimmed, every line opens a bubble while the older
// ones move up, the line types out, and a tap completes a line still typing or goes on to
// the next. After the last line the panel hides, the intro counts as seen and the game moves
// to PreGame. Taps while a bubble appears are refused.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "flow/Enums.h"
#include "story/ConversationItem.h"
#include "story/ConversationSpeechBubble.h"
#include "ui/UIScreen.h"

namespace Zolta {

class ConversationRunner : public Engine::Behaviour {
  ENGINE_COMPONENT(ConversationRunner, "Zolta.ConversationRunner")
 public:
  // The sequence moves on to a new line (also past the last line).
  static inline Engine::Event<> OnStartConversationItem;
  // A line has been fully revealed.
  static inline Engine::Event<> OnFinishConversationItem;
  static inline Engine::Event<> OnFinishConversation;

  // How far the portraits start outside their places when they slide in.
  static constexpr float PortraitEntranceOffset = 400;
  static constexpr float OpeningWaitSeconds = 1;
  static constexpr float FirstBubbleWaitSeconds = 1.5f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("conversation", conversation);
    v("bossSpeechTemplate", bossSpeechTemplate);
    v("dereSpeechTemplate", dereSpeechTemplate);
    v("bossImage", bossImage);
    v("dereImage", dereImage);
    v("fadeDuration", fadeDuration);
    v("fadedOpacity", fadedOpacity);
    v("lineHeight", lineHeight);
    v("lineSpacing", lineSpacing);
  }

  // Shows the panel.
  void Initialise();
  // Starts from the first line and takes taps.
  void StartConversation();
  // Hides the panel, marks the conversation finished and requests PreGame; a sequence still
  // running is not stopped.
  void EndConversation();

  bool IsConversing() const { return isConversing; }
  bool AcceptsClick() const { return acceptClick; }
  int Index() const { return index; }
  ConversationSpeechBubble* CurrentSpeech() const { return currentSpeech.Get(); }
  const std::vector<Engine::Ref<ConversationSpeechBubble>>& SpeechBubbles() const { return speechBubbles; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CompleteTextReveal() { OnFinishConversationItem.Raise(); }
  void ClickResponse();
  Engine::Coroutine NextLine();
  void PortraitsEnter();
  void LightSpeaker(Actor actor);
  ConversationSpeechBubble* NewBubble(Actor actor);
  void MoveBubblesUp(int numLines);
  void GrowBubble(ConversationSpeechBubble& speech, int numLines);

  std::vector<Engine::Ref<ConversationItem>> conversation;
  Engine::Ref<ConversationSpeechBubble> bossSpeechTemplate;
  Engine::Ref<ConversationSpeechBubble> dereSpeechTemplate;
  Engine::Ref<Engine::Image> bossImage;
  Engine::Ref<Engine::Image> dereImage;
  bool isConversing = false;
  bool acceptClick = false;
  std::vector<Engine::Ref<ConversationSpeechBubble>> speechBubbles;
  float fadeDuration = 0.5f;
  float fadedOpacity = 0.25f;
  float lineHeight = 141;
  float lineSpacing = 200;
  int index = -1;
  Engine::Ref<ConversationSpeechBubble> currentSpeech;
  Engine::Ref<UIScreen> uiScreen;
};

}  // namespace Zolta
