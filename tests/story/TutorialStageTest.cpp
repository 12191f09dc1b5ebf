/*
 * Moves the player and a traffic car through four trigger boxes along z and checks what the start
 * and end triggers announce, log and show. The boxes stand at 20, 40, 60 and 80: start right, end
 * right, start left, end left. Announcements records the two static events, while the overlay in
 * the same world reacts to them on its own. Both movers are placed directly at a z and stepped a
 * few frames, so a test picks which boxes they touch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "story/EndTutorialStage.h"
#include "story/StartTutorialStage.h"
#include "world/WorldFixture.h"

namespace {

using Zolta::TutorialStage;

// The stages and ends announced while it lives.
struct Announcements {
  std::vector<TutorialStage> starts;
  std::vector<std::pair<TutorialStage, bool>> ends;
  // Static with a self pointer, the form Delegate::Bound takes together with the object's address;
  // self must be the Announcements given there.
  static void Start(void* self, TutorialStage stage) { static_cast<Announcements*>(self)->starts.push_back(stage); }
  static void End(void* self, TutorialStage stage, bool wait) {
    static_cast<Announcements*>(self)->ends.emplace_back(stage, wait);
  }
};

// Builds the JSON of one trigger object. The box is 1 deep and centred on z, so one at 20 reaches
// from 19.5 to 20.5 and neighbours 20 apart don't overlap.
std::string Trigger(const std::string& name, float z, const std::string& component) {
  return R"({"name": ")" + name + R"(", "layer": "Delivery", "position": [0, 0, )" + std::to_string(z) +
         R"(], "components": [{"type": "Engine.BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [6.5, 2, 1]}, )" +
         component + "]}";
}

class TutorialStageTest : public Test::WorldFixture {
 protected:
  void SetUp() override {
    // Subscribes before the world is built, so a stage announced while it loads would be recorded
    // too.
    Zolta::StartTutorialStage::OnStartTutorialStage.Subscribe(
        Engine::Delegate<TutorialStage>::Bound(&heard, &Announcements::Start));
    Zolta::EndTutorialStage::OnEndTutorialStage.Subscribe(
        Engine::Delegate<TutorialStage, bool>::Bound(&heard, &Announcements::End));
    // Only End Right sets waitForNextTutorial; End Left leaves it out and so shows the default,
    // false. The car waits at -50, clear of every box, and the label starts as "unset", so a text
    // the overlay fails to set stands out.
    BuildWorld(Trigger("Start Right", 20, R"({"type": "Zolta.StartTutorialStage", "tutorialStage": "SwipeRight"})") + ", " +
               Trigger("End Right", 40, R"({"type": "Zolta.EndTutorialStage", "tutorialStage": "SwipeRight", "waitForNextTutorial": true})") + ", " +
               Trigger("Start Left", 60, R"({"type": "Zolta.StartTutorialStage", "tutorialStage": "SwipeLeft"})") + ", " +
               Trigger("End Left", 80, R"({"type": "Zolta.EndTutorialStage", "tutorialStage": "SwipeLeft"})") + R"(,
      {"name": "Traffic Car", "layer": "Traffic", "position": [0, 0, -50], "components": [
        {"type": "Engine.Rigidbody", "isKinematic": true},
        {"type": "Engine.BoxCollider", "center": [0, 0.55, 0], "size": [0.9, 1.1, 1.9]}]},
      {"name": "Canvas", "layer": "UI", "components": [{"type": "Engine.Canvas"}], "children": [
        {"name": "Overlay", "components": [{"type": "Engine.CanvasGroup"},
          {"type": "Zolta.TutorialUI", "label": "Label#Engine.Text", "stageTexts": [
            {"Stage": "SwipeRight", "Text": "Swipe right"}, {"Stage": "SwipeLeft", "Text": "Swipe left"}]}],
         "children": [{"name": "Label", "components": [{"type": "Engine.Text", "text": "unset"}]}]}]})");
    // Named apart from the log's own "Player enter trigger" line.
    Find("/Player")->SetName("Van");
  }
  // Unsubscribes with delegates built from the same object and functions as in SetUp. The events
  // are static and `heard` dies with the fixture, so a delegate left behind would write into freed
  // memory.
  void TearDown() override {
    Zolta::StartTutorialStage::OnStartTutorialStage.Unsubscribe(
        Engine::Delegate<TutorialStage>::Bound(&heard, &Announcements::Start));
    Zolta::EndTutorialStage::OnEndTutorialStage.Unsubscribe(
        Engine::Delegate<TutorialStage, bool>::Bound(&heard, &Announcements::End));
  }
  // The steps after the move let the physics notice the overlap and report it before the test
  // looks.
  void DriveTo(float z) {
    MovePlayerTo(z);
    Step(3);
  }
  void MoveTrafficTo(float z) {
    Find("/Traffic Car")->transform().SetPosition({0, 0, z});
    Step(3);
  }
  Engine::CanvasGroup& Overlay() { return *FindComponent<Engine::CanvasGroup>("/Canvas/Overlay"); }
  // Checks on each call that alpha, interactable and blocksRaycasts agree, so an invisible overlay
  // that still catches taps fails wherever a test asks.
  bool OverlayShown() {
    const Engine::CanvasGroup& group = Overlay();
    EXPECT_EQ(group.alpha == 1, group.interactable) << "the overlay is all shown or all hidden";
    EXPECT_EQ(group.interactable, group.blocksRaycasts);
    return group.alpha == 1;
  }
  std::string OverlayText() { return FindComponent<Engine::Text>("/Canvas/Overlay/Label")->text; }

  Announcements heard;
};

// Traffic comes first, while the trigger is still live: it is logged by name but starts no stage.
// The player's crossing then uses the trigger up.
TEST_F(TutorialStageTest, AStartTriggerFiresOnceForThePlayerAndOnlyLogsTraffic) {
  MoveTrafficTo(20);
  EXPECT_TRUE(log.Contains("Traffic Car enter trigger Start Right"));
  EXPECT_FALSE(log.Contains("Player enter trigger Start Right"));
  EXPECT_TRUE(heard.starts.empty()) << "traffic starts no stage";
  DriveTo(20);
  EXPECT_TRUE(log.Contains("Van enter trigger Start Right"));
  EXPECT_TRUE(log.Contains("Player enter trigger Start Right"));
  EXPECT_EQ(heard.starts, std::vector<TutorialStage>{TutorialStage::SwipeRight});
  // Goes back out and in again, as only a fresh entry could raise the event a second time.
  DriveTo(0);
  DriveTo(20);
  MoveTrafficTo(-50);
  MoveTrafficTo(20);
  EXPECT_EQ(heard.starts.size(), 1u) << "a second crossing raises nothing";
  EXPECT_EQ(log.Count("Player enter trigger Start Right"), 1u);
  EXPECT_EQ(log.Count("Van enter trigger Start Right"), 1u);
  // The count stays at the one entry from before the player came, though the car has entered again
  // since.
  EXPECT_EQ(log.Count("Traffic Car enter trigger Start Right"), 1u) << "the collider is off after the player's crossing";
}

TEST_F(TutorialStageTest, AnEndTriggerAnnouncesItsStageOnceForThePlayerAlone) {
  // The car crosses before the player does, so the silence can't be explained by a trigger already
  // used up.
  MoveTrafficTo(80);
  EXPECT_TRUE(heard.ends.empty());
  EXPECT_FALSE(log.Contains("enter trigger End Left")) << "an end trigger logs nothing";
  DriveTo(80);
  DriveTo(0);
  DriveTo(80);
  // ASSERT rather than EXPECT, because the next line reads the first element.
  ASSERT_EQ(heard.ends.size(), 1u);
  EXPECT_EQ(heard.ends[0], std::make_pair(TutorialStage::SwipeLeft, false));
}

TEST_F(TutorialStageTest, TheOverlaySaysWhatToDoNowAndHidesAtAnEndThatWaitsForNoStage) {
  struct Crossing {
    float z;
    bool shown;
    const char* text;
  };
  EXPECT_FALSE(OverlayShown()) << "hidden from the first frame";
  // At 40 the end waits for the next stage, so the overlay stays up with its old text until 60
  // replaces it. At 80 nothing is awaited and it hides, with the last text still in the label.
  for (Crossing c : {Crossing{20, true, "Swipe right"}, Crossing{40, true, "Swipe right"},
                     Crossing{60, true, "Swipe left"}, Crossing{80, false, "Swipe left"}}) {
    DriveTo(c.z);
    EXPECT_EQ(OverlayShown(), c.shown) << "after z " << c.z;
    EXPECT_EQ(OverlayText(), c.text) << "after z " << c.z;
  }
}

}  // namespace
