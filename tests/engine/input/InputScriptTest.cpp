/*
 * Loads small JSON input scripts and checks when their entries run and what they do. The fixture
 * writes the text to disk, loads it into the InputSystem's own script and steps frames, so entries
 * run inside the frame loop. Keys and swipes are observed on the devices, while taps, states and
 * deep links go to handlers that log into a shared recorder. Entry times become frame numbers
 * through the step of 1/60 s, and entries waiting for a state are released by NotifyState. The
 * later tests cover files refused with a ContentError and a very long script.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/content/ContentError.h"

namespace {

using Engine::InputScript;

// Records what the script hands to the game, with the frame it arrived in.
struct Requests {
  std::vector<std::string> seen;
  void Tap(const std::string& path) { Add("tap " + path); }
  void State(const std::string& state) { Add("state " + state); }
  void DeepLink(const std::string& url) { Add("deepLink " + url); }
  // The frame number is read while the handler runs, so an entry due at 0.1 s is logged with "@6"
  // (0.1 × 60). Tests can then compare order and timing in one string.
  void Add(const std::string& what) { seen.push_back(what + " @" + std::to_string(Engine::Time::FrameCount())); }
};

class InputScripts : public Test::InputFixture {
 protected:
  // The handlers keep the address of requests, which is already constructed when this body runs.
  // Individual tests may replace or clear a handler afterwards.
  InputScripts() {
    actions.Enable();
    right.Listen(actions.MoveRight());
    Script().SetHandler(InputScript::Request::Tap, InputScript::Handler::Member<&Requests::Tap>(&requests));
    Script().SetHandler(InputScript::Request::State, InputScript::Handler::Member<&Requests::State>(&requests));
    Script().SetHandler(InputScript::Request::DeepLink, InputScript::Handler::Member<&Requests::DeepLink>(&requests));
  }
  InputScript& Script() { return input.Script(); }
  // Every call overwrites the same script.json, so a script loaded earlier can live on only in
  // memory.
  void Load(const std::string& json) {
    WriteContent("script.json", json);
    Script().Load(content.Path() / "script.json");
  }

  ::Test::TestActions actions;
  ::Test::StartCounter right;
  Requests requests;
};

// 1.5 s is frame 90 at 60 frames a second, so frame 89 must still show nothing. The key stays down
// for a single frame.
TEST_F(InputScripts, KeyEntryPressesOnTheFirstFrameAtItsTimeAndReleasesNext) {
  Load(R"([{"at": 1.5, "key": "RightArrow"}])");
  Step(89);  // 89/60 s
  EXPECT_EQ(right.count, 0);
  EXPECT_FALSE(input.GetKeyboard().IsPressed(Engine::Key::RightArrow));
  Step();  // 1.5 s
  EXPECT_EQ(right.count, 1);
  EXPECT_TRUE(input.GetKeyboard().IsPressed(Engine::Key::RightArrow));
  Step();
  EXPECT_FALSE(input.GetKeyboard().IsPressed(Engine::Key::RightArrow));
  // Two more seconds show that a finished entry neither repeats nor stays pending.
  Advance(2);
  EXPECT_EQ(right.count, 1);
  EXPECT_EQ(Script().PendingCount(), 0u);
}

// The 0.5 s entry stands first in the file but runs last, at frame 30. The three entries that tie
// at 0.1 s all run in frame 6 and keep their order in the file.
TEST_F(InputScripts, EntriesRunByTimeAndWithinAFrameInFileOrder) {
  Load(R"([{"at": 0.5, "state": "Late"},
           {"at": 0.1, "state": "PreGame"},
           {"at": 0.1, "tap": "/Canvas/Play Button"},
           {"at": 0.1, "deepLink": "vexawallet://oauth-callback?code=1"}])");
  Advance(1);
  const std::vector<std::string> expected = {"state PreGame @6", "tap /Canvas/Play Button @6",
                                             "deepLink vexawallet://oauth-callback?code=1 @6", "state Late @30"};
  EXPECT_EQ(requests.seen, expected);
}

TEST_F(InputScripts, OnEntryRunsItsDelayAfterTheStateIsEntered) {
  Load(R"([{"on": "GameOver", "delay": 0.5, "state": "Results"}, {"on": "PreGame", "tap": "/Canvas/Go"}])");
  Step(10);
  // No entry waits for this state, so entering it must start nothing.
  Script().NotifyState("Gameplay");
  Step(60);
  EXPECT_TRUE(requests.seen.empty());
  Script().NotifyState("GameOver");  // after frame 70
  // The delay counts from the notification: 0.5 s is 30 frames, so the entry is due in frame 100
  // and 29 steps stop one short of it.
  Step(29);
  EXPECT_TRUE(requests.seen.empty());
  Step();
  EXPECT_EQ(requests.seen, std::vector<std::string>{"state Results @100"});
  // An "on" entry is used up by its first run, so entering the state again adds no second request.
  // The one entry left pending is the one waiting for PreGame.
  Script().NotifyState("GameOver");
  Advance(1);
  EXPECT_EQ(requests.seen.size(), 1u);
  EXPECT_EQ(Script().PendingCount(), 1u);
}

// A state request whose handler enters the state at once, as the game's machine would.
struct EnteringMachine {
  InputScript* script;
  std::vector<std::string> entered;
  void Request(const std::string& state) {
    entered.push_back(state + " @" + std::to_string(Engine::Time::FrameCount()));
    // This calls back into the script while it is still handing out an entry, so the script has to
    // accept newly due entries in the middle of a run.
    script->NotifyState(state);
  }
};

// The entry at 0.2 s runs in frame 12 and its handler enters PreGame, which makes the waiting
// entry due at once. Both must be logged in frame 12; a script that gathered its due entries
// before running them would log the second one later.
TEST_F(InputScripts, OnEntryWithoutDelayRunsInTheFrameItsStateIsEntered) {
  EnteringMachine machine{&Script(), {}};
  // Replaces the handler the fixture set, so state requests go to the machine and not to requests.
  Script().SetHandler(InputScript::Request::State, InputScript::Handler::Member<&EnteringMachine::Request>(&machine));
  Load(R"([{"at": 0.2, "state": "PreGame"}, {"on": "PreGame", "state": "Gameplay"}])");
  Advance(1);
  EXPECT_EQ(machine.entered, (std::vector<std::string>{"PreGame @12", "Gameplay @12"}));
}

// The swipe starts at 0.25 s, which is frame 15, and lasts 0.05 s, which is 3 frames. The touch
// therefore begins in frame 15 and ends in frame 18, with the script's coordinates unchanged.
TEST_F(InputScripts, SwipeEntryDrivesATouchFromItsStartToItsEnd) {
  input.EnableTouchTracking();
  Load(R"([{"at": 0.25, "swipe": {"from": [540, 900], "to": [900, 900], "duration": 0.05}}])");
  Step(14);
  EXPECT_EQ(input.TouchCount(), 0u);
  Step();
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Engine::Vector2(540, 900));
  Step(3);
  ASSERT_EQ(input.TouchCount(), 1u);
  EXPECT_EQ(input.GetTouch(0).phase, Engine::TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Engine::Vector2(900, 900));
}

// Entry numbers in messages count from 0, so the tap is [1]. The skipped entry must not stop the
// others: D is bound to Move Right, and its press is still counted.
TEST_F(InputScripts, EntryWithoutAHandlerIsSkippedWithAWarning) {
  Script().ClearHandler(InputScript::Request::Tap);
  Load(R"([{"at": 0, "key": "D"}, {"at": 0, "tap": "/Canvas/Play Button"}])");
  Step();
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Input script entry [1]: nothing handles \"tap\""));
  EXPECT_EQ(right.count, 1);
}

// Each bad entry is placed after a good one, so the message has to name [1] and cannot pass by
// always reporting the first entry.
TEST_F(InputScripts, BadEntriesAreContentErrorsNamingTheFileAndEntry) {
  struct Case {
    const char* entry;
    const char* fragment;
  };
  // The cases cover the choice of trigger, the choice of action, misspelt names and badly formed
  // values. 1e300 fits a double but not a float, so it must be refused by a range check and not by
  // the JSON parser.
  const Case cases[] = {
      {R"({"key": "RightArrow"})", "exactly one of \"at\""},
      {R"({"at": 1, "on": "Gameplay", "key": "A"})", "exactly one of \"at\""},
      {R"({"at": -1, "key": "A"})", "\"at\": expected seconds"},
      {R"({"at": 1, "delay": 2, "key": "A"})", "\"delay\" goes with \"on\""},
      {R"({"at": 1})", "needs one of \"key\""},
      {R"({"at": 1, "key": "A", "tap": "/B"})", "has both \"key\" and \"tap\""},
      {R"({"at": 1, "key": "RightArow"})", "unknown key \"RightArow\" (did you mean \"RightArrow\"?)"},
      {R"({"at": 1, "kye": "A"})", "unknown field \"kye\" (did you mean \"key\"?)"},
      {R"({"at": 1, "swipe": {"form": [1, 2], "to": [3, 4]}})", "unknown field \"form\" (did you mean \"from\"?)"},
      {R"({"at": 1, "swipe": {"from": [1, 2]}})", "missing \"to\""},
      {R"({"at": 1, "swipe": {"from": [1], "to": [3, 4]}})", "\"from\": expected [x, y]"},
      {R"({"at": 1, "swipe": {"from": [1, 2], "to": [3, 1e300]}})", "\"to\": expected [x, y]"},
      {R"({"at": 1, "swipe": {"from": [1, 2], "to": [3, 4], "duration": 1e300}})", "\"duration\": the number 1e+300 is too large"},
      {R"({"at": 1, "tap": ""})", "\"tap\": expected a non-empty string"},
      {R"({"on": 3, "state": "A"})", "\"on\": expected a non-empty string"},
      {R"("at 1 key A")", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    try {
      Load(std::string(R"([{"at": 0, "key": "A"}, )") + c.entry + "]");
      // Reached only when Load did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "loaded";
    } catch (const Engine::ContentError& e) {
      std::string message = e.what();
      EXPECT_NE(message.find("script.json: entry [1]: "), std::string::npos) << message;
      EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
    }
  }
}

// State names are checked once the game has listed them; the other tests load names such as "Late"
// without a list. Both "state" and "on" are checked, and entry [0] uses listed names in both
// fields to show that those pass.
TEST_F(InputScripts, StatesOutsideTheGamesAreContentErrorsListingThem) {
  Script().SetStateNames({"PreGame", "Gameplay", "GameOver"});
  const std::pair<const char*, const char*> cases[] = {
      {R"({"at": 1, "state": "Gamplay"})", R"(entry [1]: "state": unknown state "Gamplay" (one of: PreGame, Gameplay, GameOver))"},
      {R"({"on": "GameOvr", "key": "A"})", R"(entry [1]: "on": unknown state "GameOvr" (one of: PreGame, Gameplay, GameOver))"},
  };
  for (const auto& [entry, message] : cases) {
    SCOPED_TRACE(entry);
    try {
      Load(std::string(R"([{"on": "GameOver", "state": "PreGame"}, )") + entry + "]");
      ADD_FAILURE() << "loaded";
    } catch (const Engine::ContentError& e) {
      EXPECT_TRUE(std::string(e.what()).ends_with(message)) << e.what();
    }
  }
}

// The second script fails at its last entry, after a valid one due at the same 0.1 s. If entries
// were taken over while parsing, "Other" would be logged too or "PreGame" would be lost.
TEST_F(InputScripts, FailedLoadKeepsThePreviousScript) {
  Load(R"([{"at": 0.1, "state": "PreGame"}])");
  EXPECT_THROW(Load(R"([{"at": 0.1, "state": "Other"}, {"at": "soon", "key": "A"}])"), Engine::ContentError);
  Advance(0.5);
  EXPECT_EQ(requests.seen, std::vector<std::string>{"state PreGame @6"});
}

// These failures concern the file as a whole: broken JSON, a top level that is not a list, and
// 1e999, which is beyond even a double. The number must be reported as written, together with the
// path of its field.
TEST_F(InputScripts, UnreadableFilesAreContentErrorsNamingTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"[{\"at\": 1,", "not valid JSON"},
      {R"({"at": 1, "key": "A"})", "a list of entries"},
      {R"([{"at": 1, "key": "A"}, {"at": 1e999, "key": "A"}])", R"(field "[1].at": the number 1e999 is too large)"},
  };
  for (const auto& [text, fragment] : cases) {
    SCOPED_TRACE(text);
    WriteContent("broken.json", text);
    try {
      Script().Load(content.Path() / "broken.json");
      ADD_FAILURE() << "loaded";
    } catch (const Engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(Script().Load(content.Path() / "missing.json"), Engine::ContentError);
  std::filesystem::create_directories(content.Path() / "folder.json");
  try {
    Script().Load(content.Path() / "folder.json");
    ADD_FAILURE() << "loaded a folder";
  } catch (const Engine::ContentError& e) {
    EXPECT_EQ(std::string(e.what()), (content.Path() / "folder.json").string() + ": is a folder, not a file");
  }
}

// Waiting entries cost nothing per frame and due ones come out of a heap: a script scanned
// in full each frame and for each due entry would take minutes here.
TEST_F(InputScripts, ALongScriptRunsInTimeOrderWithoutRescanningItsEntries) {
  // Even entries wait for 1000 s and odd ones for the state "Late", so both kinds of waiting are
  // present in bulk.
  constexpr size_t Count = 50000;
  std::string json = "[";
  for (size_t i = 0; i < Count; ++i)
    json += (i ? ", " : "") + std::string(i % 2 ? R"({"on": "Late", "tap": ")" : R"({"at": 1000, "tap": ")") +
            std::to_string(i) + "\"}";
  Load(json + "]");
  // Run is called directly, without engine frames. The last time passed is just under 800 s, so no
  // timed entry comes due.
  for (int frame = 0; frame < 2000000; ++frame) Script().Run(frame * 0.0004);
  EXPECT_EQ(Script().PendingCount(), Count);
  EXPECT_TRUE(requests.seen.empty());
  Script().NotifyState("Late");  // game time 0: the "on" entries are due first
  Script().Run(1000);
  ASSERT_EQ(requests.seen.size(), Count);
  EXPECT_EQ(Script().PendingCount(), 0u);
  for (size_t i = 0; i < Count; ++i) {
    // The 25000 odd entries come first, then the even ones, each group in file order. For example,
    // i = 0 gives 1, i = 24999 gives 49999, i = 25000 gives 0 and i = 49999 gives 49998.
    const size_t expected = i < Count / 2 ? 2 * i + 1 : 2 * (i - Count / 2);
    // The space after the number keeps "tap 1" from matching "tap 10". The fatal assert stops at
    // the first mismatch, where a wrong order could otherwise print thousands.
    ASSERT_TRUE(requests.seen[i].starts_with("tap " + std::to_string(expected) + " ")) << i << ": " << requests.seen[i];
  }
}

}  // namespace
