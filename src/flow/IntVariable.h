#pragma once
// A shared observable integer asset (the run counters).
#include "engine/core/Event.h"
#include "flow/ConfigurationAsset.h"

namespace Zolta {

class IntVariable : public ConfigurationAsset {
  ENGINE_ASSET(IntVariable, "Zolta.IntVariable")
 public:
  template <class V>
  void Reflect(V& v) {
    v("value", value);
  }

  int Value() const { return value; }
  // Stores the value and raises OnUpdateValue, even when it did not change.
  void SetValue(int newValue) {
    value = newValue;
    OnUpdateValue.Raise(newValue);
  }
  // Back to 0 without telling the watchers.
  void Reset() { value = 0; }

  Engine::Event<int> OnUpdateValue;

 private:
  int32_t value = 0;
};

}  // namespace Zolta
