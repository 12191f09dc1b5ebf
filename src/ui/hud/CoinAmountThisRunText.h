#pragma once
// The coins of the run, "0000", from the run's coin counter.
#include "engine/core/Object.h"
#include "flow/IntVariable.h"
#include "ui/hud/TextBase.h"

namespace Zolta {

class CoinAmountThisRunText : public TextBase {
  ENGINE_COMPONENT(CoinAmountThisRunText, "Zolta.CoinAmountThisRunText")
 public:
  static constexpr int Digits = 4;

  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
    v("coin", coin);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void UpdateValueResponse(int value) { ShowNumber(value, Digits); }

  Engine::Ref<IntVariable> coin;
};

}  // namespace Zolta
