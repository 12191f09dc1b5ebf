#pragma once
// Bullet's tree broadphase with a place for proxies that meet nothing for a while. Bullet
// moves a proxy nobody set for a couple of steps from its tree of moving boxes to its tree of
// still ones, and back when it is set again, allocating tree nodes each way; a parked proxy
// leaves the lists the step walks instead and keeps its node in the moving tree, so it costs
// nothing per step and comes back without allocating. Physics sources only.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace Engine {

class ParkingBroadphase final : public btDbvtBroadphase {
 public:
  using btDbvtBroadphase::btDbvtBroadphase;

  // The proxy must meet nothing (its filter says so) while parked.
  void Park(btBroadphaseProxy& proxy);
  // Back in the lists; a box set on it next finds its pairs as a moved one does.
  void Unpark(btBroadphaseProxy& proxy);

  // What setAabb does with the box the proxy already has, without the tree's containment
  // tests: false when only setAabb will do (the proxy is in the still tree or parked).
  bool KeepAabb(btBroadphaseProxy& proxy);

  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

 private:
  // Bullet keeps no proxy at this stage; the parked ones are listed here.
  static constexpr int ParkedStage = STAGECOUNT + 1;

  static void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list);
  static void Link(btDbvtProxy& proxy, btDbvtProxy*& list);

  btDbvtProxy* parked = nullptr;
};

}  // namespace Engine
