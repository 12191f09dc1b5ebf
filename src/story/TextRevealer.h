#pragma once
// Types out the text of the label on its own object character by character: a delay after
// each character, a longer pause after chosen ones (before that character's typing sound),
// and a typing sound for every character that is not white space. A text of n characters
// without pauses takes (n + 1) x timePerCharacter: the first delay shows nothing.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

namespace Zolta {

class TextRevealer : public Engine::Behaviour {
  ENGINE_COMPONENT(TextRevealer, "Zolta.TextRevealer")
 public:
  // Raised whenever any revealer finishes, by itself or skipped.
  static inline Engine::Event<> OnRevealComplete;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("timePerCharacter", timePerCharacter);
    v("startOnEnable", startOnEnable);
    v("pauseCharacters", pauseCharacters);
    v("pauseTime", pauseTime);
    v("audioSource", audioSource);
    v("typeSound", typeSound);
  }

  // Shows newText on the label and starts typing it out from nothing, replacing a reveal
  // still running.
  void StartReveal(const std::string& newText);
  // Shows the whole text at once and completes the reveal; only while one runs.
  void SkipReveal();
  bool IsRevealing() const { return isRevealing; }
  const std::string& FullText() const { return fullText; }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  Engine::Coroutine Reveal();
  bool PausesAfter(char c) const { return pauseCharacters.find(c) != std::string::npos; }
  void PlayTypeSound(char c);
  void CompleteReveal();

  Engine::Ref<Engine::Text> label;
  float timePerCharacter = 0.04f;
  bool startOnEnable = true;
  // Each character of the string is one pause character.
  std::string pauseCharacters;
  float pauseTime = 0.5f;
  Engine::Ref<Engine::AudioSource> audioSource;
  Engine::Ref<Engine::AudioClip> typeSound;
  std::string fullText;
  bool isRevealing = false;
  Engine::CoroutineHandle reveal;
};

}  // namespace Zolta
