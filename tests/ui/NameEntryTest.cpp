/*
 * Runs the name entry screen between the Results and Leaderboard states and follows a name from
 * typing to the stored list. Open launches the scene with a score, and EnterNameEntry changes the
 * state and waits until the screen accepts input. Names then arrive as injected text, as key
 * presses or through the on-screen keys, and leave by OK, Enter or Cancel. The outcome is read
 * from the field, the state machine, the log and the store, which together show that a run is
 * submitted once and under which name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "flow/GameStateMachine.h"
#include "flow/IntVariable.h"
#include "progress/Leaderboard.h"
#include "progress/ProgressFixture.h"
#include "ui/NameEntry.h"
#include "ui/NameField.h"
#include "ui/OnScreenKeyboard.h"

namespace {

using Zolta::GameState;
using Zolta::LeaderboardEntry;
using Zolta::NameEntry;

constexpr const char* LeaderboardKey = "LocalLeaderboardData";

// The level rig's name entry screen between Results and Leaderboard, with a leaderboard
// of the run's score, the UI and tweens in the frame, over a real store.
class NameEntryTest : public Test::ProgressFixture {
 protected:
  // The UI system needs the input it reads and the reference resolution it lays out for. Both
  // systems join the runtime so that a Step also runs clicks, keys and fades.
  NameEntryTest() : ui(input, assets->Project().referenceResolution) {
    runtime->AddSystem(&ui);
    runtime->AddSystem(&tweens);
  }
  // Both systems are members of this class and are destroyed before the base part, so they leave
  // the runtime here, in the reverse order of joining.
  ~NameEntryTest() override {
    runtime->RemoveSystem(&tweens);
    runtime->RemoveSystem(&ui);
  }

  // Leaderboard accepts both Results and LeaderboardNameEntry as ancestors, which lets a test go
  // through the name entry or skip it. The score is set after the launch but before the first
  // frame.
  void Open(int score) {
    Launch("", R"({"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Results"}],
        "children": [
          {"name": "Results", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Results", "allowedAncestors": ["None"]}]},
          {"name": "Entry", "components": [{"type": "Zolta.GameStateController", "activeGameState": "LeaderboardNameEntry", "allowedAncestors": ["Results"]}]},
          {"name": "Leaderboard", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Leaderboard", "allowedAncestors": ["Results", "LeaderboardNameEntry"]}]}]},
      {"name": "Board", "components": [{"type": "Zolta.ObjectSpawner", "activeGameState": "Leaderboard"},
                                       {"type": "Zolta.Leaderboard", "score": "assets/progress/score.json"}]},
      {"prefab": "prefabs/level_rig/name_entry_screen.json"})");
    assets->Assets().Load<Zolta::IntVariable>("assets/progress/score.json")->SetValue(score);
    Step();
  }
  void EnterNameEntry() {
    Zolta::GameStateMachine::Instance->ChangeGameState(GameState::LeaderboardNameEntry);
    Advance(0.4);  // the screen's fade-in, after which it takes input
  }
  Zolta::NameField& Field() { return *FindComponent<Zolta::NameField>(Path("Field")); }
  Engine::Button& Button(const std::string& name) { return *FindComponent<Engine::Button>(Path(name)); }
  // Key("m") leads to /Name Entry Screen/Panel/Keyboard/Key m; the name is the object's name, not
  // the character typed, as with "Space", "Del" and "Aa".
  Engine::Button& Key(const std::string& name) { return Button("Keyboard/Key " + name); }
  static std::string Path(const std::string& below) { return "/Name Entry Screen/Panel/" + below; }
  void Type(const std::string& text) {
    input.InjectText(text);
    Step();
  }
  // Press and release fall in separate frames, so the press is seen for one frame and the key is
  // up again for the next call.
  void PressKey(Engine::Key key) {
    input.InjectKey(key, true);
    Step();
    input.InjectKey(key, false);
    Step();
  }
  // Text that does not parse fails the test with the parser's message and yields an empty list.
  std::vector<LeaderboardEntry> Stored() {
    std::string error;
    auto parsed = Zolta::SerializationWrapper::Parse(StoredText(LeaderboardKey), error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? parsed->list : std::vector<LeaderboardEntry>{};
  }
  // Counts submissions by the log line they leave, since a second submission of the same run might
  // not be obvious from the list alone.
  size_t Submissions() {
    size_t count = 0;
    for (const auto& entry : log.Entries())
      count += entry.text.find("for leaderboard. Score:") != std::string::npos;
    return count;
  }

  Engine::UiSystem ui;
  Engine::TweenSystem tweens;
};

TEST_F(NameEntryTest, TheDefaultNameIsSuggestedAndTypingReplacesItWithBackspaceAndTheLimit) {
  Open(500);
  EnterNameEntry();
  EXPECT_EQ(Field().Name(), "Player");
  EXPECT_TRUE(Field().IsSuggestion());
  // The first typed text replaces the suggested "Player" instead of being added to it.
  Type("Zoë");
  EXPECT_EQ(Field().Name(), "Zoë");
  // Removes one whole character: the ë takes two bytes in UTF-8, and both must go.
  PressKey(Engine::Key::Backspace);
  EXPECT_EQ(Field().Name(), "Zo");
  // Space types a space while the field takes text, and presses nothing.
  input.InjectKey(Engine::Key::Space, true);
  // The held Space key and the typed space reach the same frame, as they would from a real
  // keyboard.
  Type(" ");
  input.InjectKey(Engine::Key::Space, false);
  EXPECT_EQ(Field().Name(), "Zo ");
  EXPECT_EQ(Zolta::GameStateMachine::Instance->GetCurrentState(), GameState::LeaderboardNameEntry);
  // Twelve characters at most, counted as characters, not bytes; what the font lacks is left out.
  Type("éàçñöüßÉÀ✓XYZ");
  // "Zo " holds three characters and the nine accented letters bring it to twelve, so nothing
  // after them gets in.
  EXPECT_EQ(Field().Name(), "Zo éàçñöüßÉÀ");
  EXPECT_EQ(Field().CharacterCount(), 12u);
  EXPECT_EQ(FindComponent<Engine::Text>(Path("Field"))->text, "Zo éàçñöüßÉÀ");
}

TEST_F(NameEntryTest, TheOnScreenKeyboardTypesCapitalsAfterShiftAndDeletes) {
  Open(500);
  EnterNameEntry();
  // Deleting while the name is still a suggestion clears it whole, and the emptied field puts the
  // keyboard in capitals.
  EXPECT_TRUE(Key("Del").Click());
  EXPECT_EQ(Field().Name(), "");
  EXPECT_TRUE(FindComponent<Zolta::OnScreenKeyboard>(Path("Keyboard"))->IsShifted());
  // Shift lasts for one letter: é comes out as É, "mile" follows in small letters, and Aa raises
  // the next letter to Z.
  for (const char* key : {"é", "m", "i", "l", "e", "Space", "Aa", "z"}) EXPECT_TRUE(Key(key).Click()) << key;
  EXPECT_EQ(Field().Name(), "Émile Z");
  EXPECT_EQ(FindComponent<Engine::Text>(Path("Keyboard/Key m/Label"))->text, "m");
  EXPECT_TRUE(Key("Del").Click());
  EXPECT_EQ(Field().Name(), "Émile ");
}

TEST_F(NameEntryTest, OkSubmitsTheTypedUtf8NameOnceAndItRoundTripsThroughTheStore) {
  Open(1500);
  EnterNameEntry();
  Type("José Ñandú");
  EXPECT_TRUE(Button("OK").Click());
  // The frame after the click lets the state change and its effects take place before they are
  // checked.
  Step();
  EXPECT_EQ(Zolta::GameStateMachine::Instance->GetCurrentState(), GameState::Leaderboard);
  EXPECT_EQ(Submissions(), 1u) << "entering the leaderboard does not submit again";
  EXPECT_TRUE(log.Contains("José Ñandú qualifies for leaderboard. Score: 1500 Minimum: 100"));
  // Index 2 is third place among the scores present when the test has stored no list of its own.
  EXPECT_EQ(Stored()[2], (LeaderboardEntry{"José Ñandú", 1500}));
  // Looks at the raw text to show that the accents are stored as they are, not as escape
  // sequences.
  EXPECT_NE(StoredText(LeaderboardKey).find(R"({"playerName":"José Ñandú","score":1500})"), std::string::npos);
  EXPECT_EQ(StoredText(std::string(NameEntry::LastNameKey)), "José Ñandú");

  // A second run over the same store: what it finds must have been saved, not kept in memory.
  EndProcess();
  Open(0);
  Zolta::Leaderboard::Instance->Initialise();
  EXPECT_EQ(Zolta::Leaderboard::Instance->ScoreList()[2], (LeaderboardEntry{"José Ñandú", 1500}));
  EnterNameEntry();
  EXPECT_EQ(Field().Name(), "José Ñandú") << "the last name entered is the next default";
}

TEST_F(NameEntryTest, CancelSubmitsUnderTheDefaultAndKeepsTheLastName) {
  // Stored ahead of the launch, so "Ana" is the default name; the typed "Bob" must reach neither
  // the list nor the stored last name.
  StoreEarlier(std::string(NameEntry::LastNameKey), "Ana");
  Open(900);
  EnterNameEntry();
  Type("Bob");
  EXPECT_TRUE(Button("Cancel").Click());
  Step();
  EXPECT_EQ(Zolta::GameStateMachine::Instance->GetCurrentState(), GameState::Leaderboard);
  EXPECT_EQ(Submissions(), 1u);
  EXPECT_EQ(Stored()[5], (LeaderboardEntry{"Ana", 900}));
  EXPECT_EQ(StoredText(std::string(NameEntry::LastNameKey)), "Ana");
}

TEST_F(NameEntryTest, AnEmptiedFieldSubmitsUnderTheDefaultAndEnterPressesOk) {
  Open(450);
  EnterNameEntry();
  // One press is enough, because the field still holds the suggestion.
  PressKey(Engine::Key::Backspace);
  EXPECT_EQ(Field().Name(), "");
  PressKey(Engine::Key::Enter);
  EXPECT_EQ(Zolta::GameStateMachine::Instance->GetCurrentState(), GameState::Leaderboard);
  // With no last name stored, the default is "Player".
  EXPECT_EQ(Stored()[7], (LeaderboardEntry{"Player", 450}));
}

TEST_F(NameEntryTest, ARunThatSkipsTheNameEntrySubmitsOnEnteringTheLeaderboardAsBefore) {
  Open(150);
  Zolta::GameStateMachine::Instance->ChangeGameState(GameState::Leaderboard);
  Step();
  EXPECT_EQ(Submissions(), 1u);
  // 150 beats the lowest score of 100 and takes the last of the ten places. Without the entry
  // screen the name is "Test", not the suggested default.
  EXPECT_EQ(Stored()[9], (LeaderboardEntry{"Test", 150}));
}

}  // namespace
