// The UI's frame budget: a canvas of 200 elements (150 images, some filled, 50 labels of a
// few words, a few buttons) in panels two levels down inside canvas groups, laid out and
// turned into a draw list each frame with nothing changing. UiFrame runs headless;
// UiFrameDrawn also draws the list with the GL backend on SDL's offscreen driver at the
// phone-sized 720 × 1280. Reports allocations and quads per frame.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/content/Content.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/UiSystem.h"

namespace {

constexpr int Groups = 3;
constexpr int PanelsPerGroup = 4;
constexpr int Panels = Groups * PanelsPerGroup;
constexpr int Images = 150;
constexpr int Labels = 50;
// The root's background, each group's and each panel's own image count towards Images.
constexpr int ItemImages = Images - 1 - Groups - Panels;
constexpr int ScreenWidth = 720;
constexpr int ScreenHeight = 1280;

std::string Rect(int slot) {
  const int column = slot % 4, row = slot / 4;
  return R"("rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [60, 40], "anchoredPosition": [)" +
         std::to_string(8 + column * 66) + ", " + std::to_string(-8 - row * 46) + "]}";
}

std::string ItemImage(int index) {
  std::string image = R"({"type": "Engine.Image", "color": [0.9, 0.5, 0.2, 1])";
  if (index % 3 == 0) image += R"(, "sprite": "sprites/panel.png")";
  if (index % 10 == 0) image += R"(, "fillMethod": "Horizontal", "fillAmount": 0.6)";
  if (index % 25 == 0) image += R"(, "fillMethod": "Radial360", "fillAmount": 0.7)";
  image += "}";
  if (index % 30 == 0) image += R"(, {"type": "Engine.Button"})";
  return R"({"name": "Image)" + std::to_string(index) + R"(", )" + Rect(index / Panels) + R"(, "components": [)" + image +
         "]}";
}

std::string Label(int index) {
  return R"({"name": "Label)" + std::to_string(index) + R"(", )" + Rect(12 + index / Panels) +
         R"(, "components": [{"type": "Engine.Text", "text": "Deliver parcel )" + std::to_string(index) +
         R"( now", "fontSize": 14, "raycastTarget": false}]})";
}

// Items go round-robin into the panels, so every panel holds a mix of images and labels.
std::string PanelChildren(int panel) {
  std::string children;
  for (int i = panel; i < ItemImages; i += Panels) children += (children.empty() ? "" : ", ") + ItemImage(i);
  for (int i = panel; i < Labels; i += Panels) children += ", " + Label(i);
  return children;
}

std::string Panel(int panel) {
  return R"({"name": "Panel)" + std::to_string(panel) + R"(", "rect": {"anchorMin": [)" +
         std::to_string(0.25f * static_cast<float>(panel % PanelsPerGroup)) + R"(, 0], "anchorMax": [)" +
         std::to_string(0.25f * static_cast<float>(panel % PanelsPerGroup + 1)) +
         R"(, 1], "sizeDelta": [-8, -8]}, "components": [{"type": "Engine.Image", "sprite": "sprites/panel.png", "color": [0.2, 0.45, 0.75, 1]}], "children": [)" +
         PanelChildren(panel) + "]}";
}

std::string Group(int group) {
  std::string panels;
  for (int p = group * PanelsPerGroup; p < (group + 1) * PanelsPerGroup; ++p) panels += (panels.empty() ? "" : ", ") + Panel(p);
  return R"({"name": "Group)" + std::to_string(group) + R"(", "rect": {"anchorMin": [0, )" +
         std::to_string(static_cast<float>(group) / Groups) + R"(], "anchorMax": [1, )" +
         std::to_string(static_cast<float>(group + 1) / Groups) + R"(], "sizeDelta": [-20, -20]}, "components": [{"type": "Engine.CanvasGroup", "alpha": )" +
         (group == 1 ? "0.8" : "1") + R"(}, {"type": "Engine.Image", "color": [0.1, 0.1, 0.15, 0.9]}], "children": [)" + panels + "]}";
}

std::string CanvasScene() {
  std::string groups;
  for (int g = 0; g < Groups; ++g) groups += ", " + Group(g);
  return R"({"scene": "UiBench", "objects": [{"name": "Canvas", "layer": "UI", "components": [{"type": "Engine.Canvas"}], "children": [
    {"name": "Background", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "components": [{"type": "Engine.Image", "color": [0.09, 0.11, 0.17, 1], "raycastTarget": false}]})" +
         groups + "]}]}";
}

// The engine with input and UI systems and the canvas scene; `drawer` (if any)
// is the renderer system that draws the UI after the UiSystem built its list.
class UiScene {
 public:
  explicit UiScene(Engine::FrameSystem* drawer) : content(runtime, ZOLTA_SOURCE_CONTENT_DIR), ui(input, content.Project().referenceResolution), drawer(drawer) {
    input.SetScreen({ScreenWidth, ScreenHeight, 320});
    runtime.AddSystem(&input);
    runtime.AddSystem(&ui);
    if (drawer) runtime.AddSystem(drawer);
    content.LoadSceneJson(CanvasScene());
  }
  ~UiScene() {
    if (drawer) runtime.RemoveSystem(drawer);
    runtime.RemoveSystem(&ui);
    runtime.RemoveSystem(&input);
  }
  UiScene(const UiScene&) = delete;
  UiScene& operator=(const UiScene&) = delete;

  // Warms up (label layouts, texture uploads), then times frames.
  void Measure(benchmark::State& state, void (*afterFrame)()) {
    runtime.StepFrames(120);
    const uint64_t before = Bench::Allocations();
    for (auto _ : state) {
      runtime.Frame(1.0f / 60.0f);
      afterFrame();
    }
    state.counters["allocs/frame"] = Bench::AllocationsPerIteration(before, state);
    state.counters["quads"] = static_cast<double>(ui.DrawList().Quads().size());
    state.counters["batches"] = static_cast<double>(ui.DrawList().Batches().size());
  }
  const Engine::UiDrawList& DrawList() const { return ui.DrawList(); }

 private:
  Engine::Runtime runtime;
  Engine::Content content;
  Engine::InputSystem input;
  Engine::UiSystem ui;
  Engine::FrameSystem* drawer;
};

void UiFrame(benchmark::State& state) {
  UiScene scene(nullptr);
  scene.Measure(state, [] {});
}
BENCHMARK(UiFrame)->Unit(benchmark::kMicrosecond);

void UiFrameDrawn(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Engine::WindowSettings settings;
  settings.width = ScreenWidth;
  settings.height = ScreenHeight;
  settings.hidden = true;
  settings.vsync = false;
  Engine::SdlWindow window(settings);
  Engine::GlRenderer renderer(ScreenWidth, ScreenHeight);
  Engine::SceneRenderer drawer(renderer);
  UiScene scene(&drawer);
  renderer.SetUi(&scene.DrawList());
  scene.Measure(state, [] { glFinish(); });
  state.counters["drawCalls"] = renderer.DrawCalls();
  renderer.SetUi(nullptr);
}
BENCHMARK(UiFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace
