#pragma once
// One-shot effects, one reused scene object per type: moved to the requested place and
// switched on; each switches itself off when its particles are done.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "flow/Enums.h"

namespace Zolta {

struct VFXEntry {
  VFXType type = VFXType::None;
  Engine::Ref<Engine::GameObject> effectObject;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("effectObject", effectObject);
  }
};

class VFXManager : public Engine::Behaviour {
  ENGINE_COMPONENT(VFXManager, "Zolta.VFXManager")
 public:
  static inline Engine::Ref<VFXManager> Instance;
  // Effects show a little above and ahead of where they were asked for.
  static constexpr Engine::Vector3 Offset{0.0f, 1.0f, 2.0f};
  static constexpr int WarmUpCopies = 5;
  static constexpr float WarmUpSeconds = 1.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("vfxEntries", vfxEntries);
  }

  void PlayVFX(VFXType type, const Engine::Vector3& position);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupWorldResponse();

  std::vector<VFXEntry> vfxEntries;
  std::map<VFXType, Engine::Ref<Engine::GameObject>> vfxDict;
  bool isInstance = false;
};

}  // namespace Zolta
