/*
 * Steps through the conversation with the coroutine NextLine, one run per line. StartConversation
 * launches the first run; after that ClickResponse launches the next, once the current text is
 * fully revealed. Each run advances index, lights the speaker, creates a bubble, makes room for
 * it, grows it and starts the text. The flag acceptClick is down while this happens, so that taps
 * cannot start a second run. A run that finds index past the last line calls EndConversation.
 */
#include "story/ConversationRunner.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "flow/GameStateMachine.h"
#include "vehicles/InputReader.h"

namespace Zolta {

namespace {

// White with zero alpha, so raising alpha alone brings the portrait out untinted.
constexpr Engine::Color Invisible{1, 1, 1, 0};

Engine::RectTransform* RectOf(const Engine::Ref<Engine::Image>& image) {
  return image ? image->GetComponent<Engine::RectTransform>() : nullptr;
}

// Moves the portrait offset to the side at once and slides it back over duration.
void SlideIn(const Engine::Ref<Engine::Image>& image, float offset, float duration) {
  Engine::RectTransform* rect = RectOf(image);
  if (!rect) return;
  // The place set in the scene is the target, so it must be read before the offset is applied.
  const float home = rect->anchoredPosition.x;
  rect->anchoredPosition.x = home + offset;
  Engine::Tweens::MoveAnchorX(*rect, home, duration);
}

}  // namespace

void ConversationRunner::Awake() {
  uiScreen = GetComponent<UIScreen>();
  // The templates stay inactive and serve only as sources for copies; GrowBubble activates each
  // copy.
  if (bossSpeechTemplate) bossSpeechTemplate->gameObject().SetActive(false);
  if (dereSpeechTemplate) dereSpeechTemplate->gameObject().SetActive(false);
  TextRevealer::OnRevealComplete.Subscribe<&ConversationRunner::CompleteTextReveal>(this);
}

// The portraits stay transparent until LightSpeaker gives them their opacity on the first line.
void ConversationRunner::Start() {
  if (bossImage) bossImage->color = Invisible;
  if (dereImage) dereImage->color = Invisible;
}

void ConversationRunner::OnDestroy() {
  InputReader::OnClick.Unsubscribe<&ConversationRunner::ClickResponse>(this);
  TextRevealer::OnRevealComplete.Unsubscribe<&ConversationRunner::CompleteTextReveal>(this);
}

void ConversationRunner::Initialise() {
  if (UIScreen* screen = uiScreen.Get()) screen->Show();
}

void ConversationRunner::StartConversation() {
  // NextLine increments before it reads, so -1 makes the first line index 0.
  index = -1;
  InputReader::OnClick.Subscribe<&ConversationRunner::ClickResponse>(this);
  StartCoroutine(NextLine());
}

// Reached after the last line, and also directly from IntroCutscene when the player cancels.
// Finishing is announced before the change to PreGame is requested.
void ConversationRunner::EndConversation() {
  isConversing = false;
  if (UIScreen* screen = uiScreen.Get()) screen->Hide(false, false);
  InputReader::OnClick.Unsubscribe<&ConversationRunner::ClickResponse>(this);
  OnFinishConversation.Raise();
  if (GameStateMachine* machine = GameStateMachine::Instance.Get()) machine->ChangeGameState(GameState::PreGame);
}

void ConversationRunner::ClickResponse() {
  if (!acceptClick) {
    Engine::Log::Info("Click not accepted!", this);
    return;
  }
  ConversationSpeechBubble* speech = currentSpeech.Get();
  if (!speech) {
    Engine::Log::Info("Current speech is null!", this);
    return;
  }
  if (!isConversing) {
    Engine::Log::Info("No conversation!", this);
    return;
  }
  TextRevealer* revealer = speech->Text();
  // The first tap completes the typing text; only a further tap moves on.
  if (revealer && revealer->IsRevealing()) {
    revealer->SkipReveal();
    return;
  }
  StartCoroutine(NextLine());
}

Engine::Coroutine ConversationRunner::NextLine() {
  acceptClick = false;
  index += 1;
  OnStartConversationItem.Raise();
  if (index == 0) {
    isConversing = true;
    Engine::Log::Info("Start conversation", this);
    co_await Engine::WaitForSeconds(OpeningWaitSeconds);
    PortraitsEnter();
  }
  // With three lines, the tap after the third brings index to 3 and ends here. An empty
  // conversation ends on its first run, after the opening wait.
  if (static_cast<size_t>(index) >= conversation.size()) {
    EndConversation();
    co_return;
  }
  const ConversationItem* item = conversation[static_cast<size_t>(index)].Get();
  if (!item) {
    Engine::Log::Warning("The conversation has an empty line; it cannot go on", this);
    co_return;
  }
  LightSpeaker(item->Actor());
  ConversationSpeechBubble* speech = NewBubble(item->Actor());
  if (!speech) {
    Engine::Log::Warning("A line without a speaker has no bubble to show it in", this);
    co_return;
  }
  // A text with two line breaks gives 3 lines, which sets both the rise and the bubble height.
  const int numLines = 1 + static_cast<int>(std::count(item->Text().begin(), item->Text().end(), '\n'));
  if (index == 0) {
    co_await Engine::WaitForSeconds(FirstBubbleWaitSeconds);
  } else {
    // NewBubble has already added this line's entry at index, so the previous bubble sits at index
    // - 1.
    if (ConversationSpeechBubble* previous = speechBubbles[static_cast<size_t>(index) - 1].Get()) previous->HideTail();
    MoveBubblesUp(numLines);
    // Lets the older bubbles finish rising before the new one grows into the space.
    co_await Engine::WaitForSeconds(fadeDuration);
  }
  GrowBubble(*speech, numLines);
  co_await Engine::WaitForSeconds(fadeDuration);
  // Set before the reveal starts, so a tap can complete the text while it types.
  acceptClick = true;
  if (TextRevealer* revealer = speech->Text()) revealer->StartReveal(item->Text());
}

void ConversationRunner::PortraitsEnter() {
  SlideIn(bossImage, -PortraitEntranceOffset, fadeDuration);
  SlideIn(dereImage, PortraitEntranceOffset, fadeDuration);
}

void ConversationRunner::LightSpeaker(Actor actor) {
  if (actor == Actor::None) return;
  Engine::Image* lit = (actor == Actor::Boss ? bossImage : dereImage).Get();
  Engine::Image* dimmed = (actor == Actor::Boss ? dereImage : bossImage).Get();
  if (!lit || !dimmed) return;
  // On the first line both portraits are still transparent, so their opacity is set at once; on
  // later lines only the fades below change it.
  if (index == 0) {
    dimmed->color = {1, 1, 1, fadedOpacity};
    lit->color = {1, 1, 1, 1};
  }
  Engine::Tweens::Fade(*dimmed, fadedOpacity, fadeDuration);
  Engine::Tweens::Fade(*lit, 1, fadeDuration);
  lit->transform().SetAsLastSibling();
}

ConversationSpeechBubble* ConversationRunner::NewBubble(Actor actor) {
  const Engine::Ref<ConversationSpeechBubble>* bubbleTemplate = actor == Actor::Boss   ? &bossSpeechTemplate
                                                                : actor == Actor::Dere ? &dereSpeechTemplate
                                                                                       : nullptr;
  // A line nobody speaks goes on in the newest bubble.
  if (bubbleTemplate && *bubbleTemplate) currentSpeech = Engine::Instantiate(**bubbleTemplate, &transform());
  // Added even when the bubble is reused, which keeps one entry per line for the index - 1 lookup
  // in NextLine.
  if (currentSpeech) speechBubbles.push_back(currentSpeech);
  return currentSpeech.Get();
}

void ConversationRunner::MoveBubblesUp(int numLines) {
  // With the default values, one line raises the bubbles by 200 and three lines by 200 + 141 * 2 =
  // 482.
  const float rise = lineSpacing + lineHeight * static_cast<float>(numLines - 1);
  for (const Engine::Ref<ConversationSpeechBubble>& speech : speechBubbles) {
    Engine::RectTransform* body = speech ? speech->Bubble() : nullptr;
    if (body) Engine::Tweens::MoveAnchorY(*body, body->anchoredPosition.y + rise, fadeDuration);
  }
}

void ConversationRunner::GrowBubble(ConversationSpeechBubble& speech, int numLines) {
  Engine::RectTransform* body = speech.Bubble();
  // With the default lineHeight, two lines give 282, used both as the body's height and as its
  // vertical position.
  const float height = lineHeight * static_cast<float>(numLines);
  if (body) {
    // The move up that included this bubble must not place it after this.
    Engine::Tweens::Kill(*body);
    body->sizeDelta.y = height;
    // Scaled to zero before activation, so the bubble does not flash at full size before growing.
    body->transform().SetLocalScale(Engine::Vector3(0.0f));
    body->anchoredPosition.y = height;
  }
  speech.gameObject().SetActive(true);
  if (body) Engine::Tweens::Scale(*body, 1.0f, fadeDuration);
}

}  // namespace Zolta
