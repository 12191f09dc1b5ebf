// The in-run HUD's frame: a live run (state machine in Gameplay, run manager, player, camera)
// under the HUD canvas — timer, score, coins, balance, deliveries, level title, XP bar, the
// time-added flash, the heart meter following the vehicle, the delivery marker — with the
// counters changing every frame, laid out and turned into a draw list headless. Reports
// allocations per frame (the budget is zero).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "flow/IntVariable.h"
#include "progress/StatManager.h"
#include "world/DeliverySpot.h"

namespace {

// Builds the JSON of one text label pinned to its parent's top left corner. A y of -20 puts the
// top edge 20 units below the parent's; the callers step by 90, which leaves 10 between boxes 80
// high. The component is pasted in as raw JSON after the Text, so it must be a complete object,
// and the name is not escaped.
std::string Label(const char* name, float y, const std::string& component) {
  return R"({"name": ")" + std::string(name) + R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
    "sizeDelta": [400, 80], "anchoredPosition": [20, )" + std::to_string(y) + R"(]},
    "components": [{"type": "Engine.Text", "text": "", "fontSize": 48}, )" + component + "]}";
}

// Builds one heart of the meter, with its own image and animator. The offset i * 70 - 70 gives 0,
// 70 and 140 for hearts 1 to 3, a gap of 10 between images 60 wide. The throb shrinks the scale
// from 1.3 to 1 in 0.3 s, which is 18 frames at the bench's step.
std::string Heart(int i) {
  return R"({"name": "Heart )" + std::to_string(i) + R"(", "rect": {"sizeDelta": [60, 60], "anchoredPosition": [)" +
         std::to_string(i * 70 - 70) + R"(, 0]}, "components": [{"type": "Engine.Image", "fillMethod": "Radial360"},
    {"type": "Engine.Animator", "clips": [{"name": "throb", "tracks": [{"property": "Scale", "keys": [{"time": 0, "value": 1.3}, {"time": 0.3, "value": 1}]}]}]},
    {"type": "Zolta.HeartContainer", "animator": "#Engine.Animator", "heartImage": "#Engine.Image"}]})";
}

// Joins the whole scene as one JSON text. Commas between the canvas children are written by hand,
// so a new label needs its own separator. The names "Heart 1" to "Heart 3" listed by the meter
// must match what Heart() produces.
std::string HudScene() {
  return R"({"scene": "HudBench", "objects": [
    {"name": "Machine", "components": [{"type": "Zolta.GameStateMachine", "initialGameState": "Gameplay"}], "children": [
      {"name": "Play", "components": [{"type": "Zolta.GameStateController", "activeGameState": "Gameplay", "allowedAncestors": ["None"]}]}]},
    {"name": "Manager", "components": [{"type": "Zolta.GameManager", "activeGameState": "StateLess", "registry": "assets/registry.json"}]},
    {"name": "Stats", "components": [{"type": "Zolta.StatManager"}]},
    {"name": "Player", "position": [0, 0, 10], "components": [{"type": "Zolta.Health", "maxHealth": 6}, {"type": "Zolta.Player"}]},
    {"name": "Spot", "position": [-2.25, 0, 80], "components": [{"type": "Zolta.DeliverySpot"}]},
    {"name": "Camera", "position": [0, 4, 0], "components": [{"type": "Engine.Camera", "main": true}]},
    {"name": "Canvas", "layer": "UI", "components": [{"type": "Engine.Canvas"}], "children": [)" +
         Label("Timer", -20, R"({"type": "Zolta.TextDeliveryTimer"})") + ", " +
         Label("Score", -110, R"({"type": "Zolta.ScoreThisRunText", "score": "assets/progress/score.json"})") + ", " +
         Label("Coins", -200, R"({"type": "Zolta.CoinAmountThisRunText", "coin": "assets/progress/coins_collected.json"})") + ", " +
         Label("Balance", -290, R"({"type": "Zolta.CoinAmountText"})") + ", " +
         Label("Deliveries", -380, R"({"type": "Zolta.DeliveryCountText"})") + ", " +
         Label("Title", -470, R"({"type": "Zolta.LevelTitleText"})") + ", " +
         R"({"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 30]},
           "components": [{"type": "Engine.Image", "fillAmount": 0}, {"type": "Zolta.XPBar", "fillImage": "#Engine.Image"}]},
         {"name": "Added", "rect": {"sizeDelta": [300, 100]}, "components": [{"type": "Engine.CanvasGroup"}, {"type": "Engine.Text", "fontSize": 60},
           {"type": "Zolta.TextDeliveryTimeAdded", "registry": "assets/registry.json",
            "timeAddedRectTransform": "#Engine.RectTransform", "timeAddedText": "#Engine.Text"}]},
         {"name": "Marker", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "sizeDelta": [80, 80], "anchoredPosition": [0, -60]},
          "components": [{"type": "Engine.Image", "sprite": "sprites/ring.png"}, {"type": "Zolta.DeliveryMarkerUI", "defaultSprite": "sprites/ring.png"}]},
         {"name": "Meter", "rect": {"sizeDelta": [220, 60]}, "components": [{"type": "Engine.CanvasGroup"},
           {"type": "Zolta.PlayerHealthMeter", "heartContainers": ["Heart 1", "Heart 2", "Heart 3"]}],
          "children": [)" + Heart(1) + ", " + Heart(2) + ", " + Heart(3) + "]}]}]}";
}

void HudFrame(benchmark::State& state) {
  // Declared first and so destroyed last, after the systems below that are registered with it by
  // address.
  Engine::Runtime runtime;
  Engine::Content content(runtime, ZOLTA_SOURCE_CONTENT_DIR);
  Engine::InputSystem input;
  Engine::UiSystem ui(input, content.Project().referenceResolution);
  Engine::TweenSystem tweens;
  // Set before the scene loads and before any frame runs, so the first layout already has the
  // portrait 720 by 1280 screen.
  input.SetScreen({720, 1280, 320});
  runtime.AddSystem(&input);
  runtime.AddSystem(&ui);
  runtime.AddSystem(&tweens);
  content.LoadSceneJson(HudScene());
  // These paths must stay the same as those given to the Score and Coins labels in HudScene(),
  // since the loop drives the labels through these assets.
  auto* score = content.Assets().Load<Zolta::IntVariable>("assets/progress/score.json");
  auto* coins = content.Assets().Load<Zolta::IntVariable>("assets/progress/coins_collected.json");
  int frame = 0;
  // Every label changes each frame; the flash and a heart throb restart now and then.
  auto play = [&] {
    // Values are set and events raised before the frame runs, so that same frame handles the
    // changes. The setters and handlers therefore count towards the measured time and allocations
    // too.
    ++frame;
    score->SetValue(frame * 7);
    // Wraps to 0 at frame 1000, which keeps the number to three digits at most.
    coins->SetValue(frame % 1000);
    // Runs from 0 to 39 and starts again, so the delivery figure also drops back now and then
    // instead of only rising.
    Zolta::StatManager::OnUpdateStats.Raise(Zolta::StatType::Delivery, static_cast<float>(frame % 40));
    Zolta::StatManager::OnUpdateStats.Raise(Zolta::StatType::Score, static_cast<float>(frame * 7));
    // Every 90 frames is every 1.5 s of game time. The warm-up passes frames 90 and 180, so the
    // first measured delivery comes at frame 270, the 30th measured frame.
    if (frame % 90 == 0) Zolta::DeliverySpot::OnMakeDelivery.Raise(0);
    runtime.Frame(1.0f / 60.0f);
  };
  for (int i = 0; i < 240; ++i) play();  // warm: label layouts, pools, the first flash
  // Must come after the warm-up, or the one-time allocations would be spread over the measured
  // frames.
  const uint64_t before = Bench::Allocations();
  for (auto _ : state) play();
  state.counters["allocs/frame"] = Bench::AllocationsPerIteration(before, state);
  // The size of the draw list as the last frame left it, not an average; near zero would mean the
  // HUD was not being drawn.
  state.counters["quads"] = static_cast<double>(ui.DrawList().Quads().size());
  // The systems are locals destroyed before the runtime, so each is taken out first and the
  // runtime keeps no pointer to a dead one.
  runtime.RemoveSystem(&tweens);
  runtime.RemoveSystem(&ui);
  runtime.RemoveSystem(&input);
}
BENCHMARK(HudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
