#pragma once
// The road's streaming scheme for scenery of one fixed length (hills beside the road): laid
// every objectLength metres along z.
#include "world/StreamingSpawner.h"

namespace Zolta {

class AbstractObjectSpawner : public StreamingSpawner {
 public:
  template <class V>
  void Reflect(V& v) {
    GameStateSubscriber::Reflect(v);
    v("spawnSequence", sequence);
    v("initialSpawnDistance", initialSpawnDistance);
    v("objectAmount", amount);
    v("objectLength", objectLength);
    v("createDistance", createDistance);
  }

  float ObjectLength() const { return objectLength; }

 protected:
  float LengthOf(PooledObject&) const override { return objectLength; }
  float FarEndZ(PooledObject& last) const override;
  std::string SetupTitle() const override;

  float objectLength = 1;
};

}  // namespace Zolta
