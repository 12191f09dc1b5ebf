#pragma once
// The saved coin balance, "0000", kept up to date with every coin change.
#include "ui/hud/TextBase.h"

namespace Zolta {

class CoinAmountText : public TextBase {
  ENGINE_COMPONENT(CoinAmountText, "Zolta.CoinAmountText")
 public:
  static constexpr int Digits = 4;

  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddCoinsResponse(int balance) { ShowNumber(balance, Digits); }
};

}  // namespace Zolta
