#pragma once
// Streams road sections ahead of the player: the scene's one section spawner lays the first
// stretch at world setup, then one section per frame while the player is within
// sectionCreateDistance of the far end. Announces every section laid.
#include "engine/core/Event.h"
#include "world/Section.h"
#include "world/StreamingSpawner.h"

namespace Zolta {

class SectionSpawner : public StreamingSpawner {
  ENGINE_COMPONENT(SectionSpawner, "Zolta.SectionSpawner")
 public:
  static inline Engine::Ref<SectionSpawner> Instance;
  // Every section laid, once it is in place and active.
  static inline Engine::Event<Section*> OnSpawnSection;

  template <class V>
  void Reflect(V& v) {
    GameStateSubscriber::Reflect(v);
    v("sectionSequence", sequence);
    v("initialSpawnDistance", initialSpawnDistance);
    v("sectionAmount", amount);
    v("sectionCreateDistance", createDistance);
  }

  // The far end of the road.
  Section* LastSection() const { return lastSection.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  float LengthOf(PooledObject& laid) const override;
  float FarEndZ(PooledObject& last) const override;
  std::string SetupTitle() const override { return "Setup section spawner"; }
  void Laid(PooledObject& laid) override;

 private:
  Engine::Ref<Section> lastSection;
  bool isInstance = false;
};

}  // namespace Zolta
