#pragma once
// The end-of-run title in its own label: "Game\nover" after a death, "out of\ntime" after the
// timer ran out; a run without a reason leaves it as it was.
#include "flow/Enums.h"
#include "ui/hud/TextBase.h"

namespace Zolta {

class GameOverTitle : public TextBase {
  ENGINE_COMPONENT(GameOverTitle, "Zolta.GameOverTitle")
 public:
  template <class V>
  void Reflect(V& v) {
    TextBase::Reflect(v);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void GameOverResponse(GameOverReason reason);
};

}  // namespace Zolta
