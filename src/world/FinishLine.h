#pragma once
// The end of a level's road, laid by a block. The player crossing it is logged each time and
// announced on GameManager::OnCrossFinishLine the first time in a run.
#include "engine/core/Component.h"
#include "world/SectionObject.h"

namespace Zolta {

class FinishLine : public Engine::Behaviour {
  ENGINE_COMPONENT(FinishLine, "Zolta.FinishLine")
 public:
  static inline Engine::Ref<FinishLine> Instance;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }

  SectionObject* GetSectionObject() const { return sectionObject.Get(); }
  bool HasBeenCrossed() const { return crossed; }

  void OnTriggerEnter(Engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  Engine::Ref<SectionObject> sectionObject;
  bool crossed = false;  // a run is one scene load, and the scene has one finish line
};

}  // namespace Zolta
