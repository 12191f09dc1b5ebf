#pragma once
// The game's conversation panel (its prefab, lines, sprites and typing sound from the source content)
// in a canvas beside a state machine that is in IntroCutscene and may go to PreGame; the lines
// are written per test. Frames are 1/200 s, so the typing delays fall close to frame edges.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "flow/GameStateMachine.h"
#include "story/ConversationReadyArrow.h"
#include "story/ConversationRunner.h"
#include "ui/UiGameFixture.h"

namespace StoryTest {

using Zolta::Actor;

class ConversationFixture : public Test::UiGameFixture {
 protected:
  static constexpr float FrameSeconds = 0.005f;
  static constexpr const char* Panel = "/Canvas/Conversation Panel";

  ConversationFixture() : audio(std::make_unique<Engine::AudioSystem>(Engine::AudioSettings{Engine::AudioOutput::Silent})) {
    runtime->AddSystem(audio.get());
    const std::filesystem::path source(ZOLTA_SOURCE_CONTENT_DIR);
    for (const char* file : {"prefabs/ui/conversation_panel.json", "audio/typing_1.ogg", "assets/story/intro"}) {
      std::filesystem::create_directories((content.Path() / file).parent_path());
      std::filesystem::copy(source / file, content.Path() / file, std::filesystem::copy_options::recursive);
    }
  }
  ~ConversationFixture() override { runtime->RemoveSystem(audio.get()); }

  // Writes one asset per line and loads the panel playing them.
  void LoadConversation(const std::vector<std::pair<Actor, std::string>>& lines) {
    LoadPanel(R"(, "components": [{"type": "Zolta.ConversationRunner", "conversation": [)" + WriteLines(lines) + "]}]");
  }
  // The panel as the game has it, playing the intro conversation; overrides follow its prefab key.
  void LoadPanel(const std::string& overrides = "") {
    LoadCanvas(R"({"prefab": "prefabs/ui/conversation_panel.json")" + overrides + "}",
               R"({"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "IntroCutscene"}],
                   "children": [
                     {"name": "Intro", "components": [{"type": "Zolta.GameStateController", "activeGameState": "IntroCutscene",
                                                       "allowedAncestors": ["None"]}]},
                     {"name": "Pre Game", "components": [{"type": "Zolta.GameStateController", "activeGameState": "PreGame",
                                                          "allowedAncestors": ["IntroCutscene"]}]}]})");
    runner = FindComponent<Zolta::ConversationRunner>(Panel);
    arrow = FindComponent<Zolta::ConversationReadyArrow>(std::string(Panel) + "/Ready Arrow");
    StepFor(FrameSeconds);
  }
  // The content paths of one asset per line, as a JSON list's items.
  std::string WriteLines(const std::vector<std::pair<Actor, std::string>>& lines) {
    std::string paths;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string path = "assets/story/test/line_" + std::to_string(i) + ".json";
      WriteContent(path, R"({"type": "Zolta.ConversationItem", "actor": ")" + std::string(Engine::EnumName(lines[i].first)) +
                             R"(", "text": )" + nlohmann::json(lines[i].second).dump() + "}");
      paths += (i ? ", \"" : "\"") + path + "\"";
    }
    return paths;
  }
  void Begin() {
    runner->Initialise();
    runner->StartConversation();
    startedAt = Now();
  }

  void StepFor(double seconds) { runtime->Advance(seconds, FrameSeconds); }
  // Steps until done() holds; answers the game seconds that took (limit when it never did).
  template <class Done>
  double StepUntil(Done done, double limit = 10) {
    const double from = Now();
    while (!done() && Now() - from < limit) runtime->StepFrames(1, FrameSeconds);
    return Now() - from;
  }
  double SinceStart() { return Now() - startedAt; }

  Zolta::GameState State() const { return Zolta::GameStateMachine::Instance->GetCurrentState(); }
  Engine::Image& Portrait(const char* name) {
    return *FindComponent<Engine::Image>(std::string(Panel) + "/Portraits/" + name);
  }
  Zolta::ConversationSpeechBubble& Bubble(size_t i) const { return *runner->SpeechBubbles().at(i).Get(); }
  Zolta::TextRevealer& Revealer() const { return *runner->CurrentSpeech()->Text(); }
  bool Typing() const { return runner->CurrentSpeech() && Revealer().IsRevealing(); }
  // Typing has begun on line index, or the sequence is past it.
  bool TypingStarted(int index) const { return runner->Index() > index || (runner->Index() == index && runner->AcceptsClick()); }

  std::unique_ptr<Engine::AudioSystem> audio;
  Zolta::ConversationRunner* runner = nullptr;
  Zolta::ConversationReadyArrow* arrow = nullptr;
  double startedAt = 0;
};

}  // namespace StoryTest
