#pragma once
// A headless engine with input, UI and tweens in its frame, for the game's UI pieces built
// from inline scenes; steps real frames.
#include <string>

#include "engine/ui/UiFixture.h"

namespace Test {

class UiGameFixture : public UiFixture {
 protected:
  // A canvas holding children (JSON object entries, comma separated), beside others.
  void LoadCanvas(const std::string& children, const std::string& others = "") {
    LoadScene(R"({"scene": "Ui", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [)" +
              children + "]}" + (others.empty() ? "" : ", " + others) + "]}");
  }
  double Now() { return runtime->Clock().time; }
};

}  // namespace Test
