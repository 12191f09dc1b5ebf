#pragma once
// The score of the run, "000000", from the run's score counter; 000000 from the start.
#include "engine/core/Object.h"
#include "flow/IntVariable.h"
#include "ui/hud/TextBase.h"

namespace Zolta {

class ScoreThisRunText : public TextBase {
  ENGINE_COMPONENT(ScoreThisRunText, "Zolta.ScoreThisRunText")
 public:
  static constexpr int Digits = 6;

  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
    v("score", score);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateValueResponse(int value) { ShowNumber(value, Digits); }

  Engine::Ref<IntVariable> score;
};

}  // namespace Zolta
