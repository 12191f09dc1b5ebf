/*
 * Keeps the label's text in fullText and uncovers it by raising maxVisibleCharacters from a
 * coroutine. Both ends, the loop running out and SkipReveal, meet in CompleteReveal.
 */
#include "story/TextRevealer.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Zolta {

void TextRevealer::Awake() {
  // The text set on the label becomes the one to type and the label is blanked, so nothing flashes
  // up before the reveal.
  label = GetComponent<Engine::Text>();
  if (Engine::Text* text = label.Get()) {
    fullText = text->text;
    text->text.clear();
  }
}

void TextRevealer::OnEnable() {
  if (startOnEnable && !fullText.empty()) StartReveal(fullText);
}

void TextRevealer::StartReveal(const std::string& newText) {
  // OnEnable passes fullText itself, which makes this a harmless self-assignment.
  fullText = newText;
  Engine::Log::Info("Reveal text:  " + newText, this);
  Engine::Text* text = label.Get();
  if (!text) {
    Engine::Log::Warning("TextRevealer has no text label to reveal on", this);
    return;
  }
  text->text = newText;
  // The reveal counts the laid-out characters, so the layout cannot wait for the next draw.
  text->ForceMeshUpdate();
  // Two running reveals would both drive maxVisibleCharacters, so the earlier one ends first.
  StopCoroutine(reveal);
  reveal = StartCoroutine(Reveal());
}

Engine::Coroutine TextRevealer::Reveal() {
  Engine::Text& text = *label.Get();
  isRevealing = true;
  text.maxVisibleCharacters = 0;
  const int total = text.CharacterCount();
  for (int counter = 0; counter <= total; ++counter) {
    text.maxVisibleCharacters = counter;
    // Step 0 shows nothing and has no character behind it; step 1 reads fullText[0].
    if (counter >= 1 && static_cast<size_t>(counter) <= fullText.size()) {
      const char c = fullText[static_cast<size_t>(counter) - 1];
      if (PausesAfter(c)) co_await Engine::WaitForSeconds(pauseTime);
      PlayTypeSound(c);
    }
    co_await Engine::WaitForSeconds(timePerCharacter);
  }
  CompleteReveal();
}

void TextRevealer::PlayTypeSound(char c) {
  Engine::AudioSource* source = audioSource.Get();
  Engine::AudioClip* clip = typeSound.Get();
  if (source && clip && !std::isspace(static_cast<unsigned char>(c))) source->PlayOneShot(clip);
}

void TextRevealer::SkipReveal() {
  if (!isRevealing) return;
  StopCoroutine(reveal);
  // -1 lifts the limit on visible characters.
  if (Engine::Text* text = label.Get()) text->maxVisibleCharacters = -1;
  CompleteReveal();
}

void TextRevealer::CompleteReveal() {
  // Cleared before the event, so listeners already see IsRevealing() as false.
  isRevealing = false;
  OnRevealComplete.Raise();
}

}  // namespace Zolta
