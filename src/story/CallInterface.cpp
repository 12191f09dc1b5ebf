/*
 * Runs the ringing call panel. The button's click raises the static OnAnswerCall, and this
 * component reacts to that event like the other listeners do, through AnswerCallResponse.
 */
#include "story/CallInterface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Zolta {

void CallInterface::Awake() {
  audioSource = GetComponent<Engine::AudioSource>();
  rectTransform = GetComponent<Engine::RectTransform>();
  screen = GetComponent<UIScreen>();
  OnAnswerCall.Subscribe<&CallInterface::AnswerCallResponse>(this);
}

void CallInterface::Start() {
  if (Engine::Button* button = answerCallButton.Get()) button->OnClick().Subscribe<&CallInterface::AnswerCall>(this);
}

// The event is static and outlives this component, so the subscription must go with it. Clear
// empties the button's whole click list, including handlers added elsewhere.
void CallInterface::OnDestroy() {
  OnAnswerCall.Unsubscribe<&CallInterface::AnswerCallResponse>(this);
  if (Engine::Button* button = answerCallButton.Get()) button->OnClick().Clear();
}

void CallInterface::Initialise() {
  if (Engine::RectTransform* rect = rectTransform.Get()) rect->anchoredPosition = Engine::Vector2(0.0f);
  transform().SetAsLastSibling();
  if (Engine::AudioSource* ringtone = audioSource.Get()) ringtone->Play();
  if (UIScreen* panel = screen.Get()) panel->Show();
  Engine::Log::Info("Initialise call interface", this);
}

// IntroCutscene also calls this directly when the intro is cancelled, so it can run without an
// answer.
void CallInterface::AnswerCallResponse() {
  if (Engine::AudioSource* ringtone = audioSource.Get()) ringtone->Pause();
  if (UIScreen* panel = screen.Get()) panel->Hide(false, false);
}

}  // namespace Zolta
