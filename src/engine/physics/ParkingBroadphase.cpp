#include "engine/physics/ParkingBroadphase.h"

namespace Engine {

// The same doubly linked lists Bullet keeps its stages in.
void ParkingBroadphase::Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
  if (proxy.links[0]) proxy.links[0]->links[1] = proxy.links[1];
  else list = proxy.links[1];
  if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
  proxy.links[0] = proxy.links[1] = nullptr;
}

void ParkingBroadphase::Link(btDbvtProxy& proxy, btDbvtProxy*& list) {
  proxy.links[0] = nullptr;
  proxy.links[1] = list;
  if (list) list->links[0] = &proxy;
  list = &proxy;
}

void ParkingBroadphase::Park(btBroadphaseProxy& base) {
  auto& proxy = static_cast<btDbvtProxy&>(base);
  // A proxy already in the still tree is never walked by a step.
  if (proxy.stage == STAGECOUNT || proxy.stage == ParkedStage) return;
  Unlink(proxy, m_stageRoots[proxy.stage]);
  Link(proxy, parked);
  proxy.stage = ParkedStage;
}

void ParkingBroadphase::Unpark(btBroadphaseProxy& base) {
  auto& proxy = static_cast<btDbvtProxy&>(base);
  if (proxy.stage != ParkedStage) return;
  Unlink(proxy, parked);
  Link(proxy, m_stageRoots[m_stageCurrent]);
  proxy.stage = m_stageCurrent;
}

bool ParkingBroadphase::KeepAabb(btBroadphaseProxy& base) {
  auto& proxy = static_cast<btDbvtProxy&>(base);
  if (proxy.stage >= STAGECOUNT) return false;
  // The leaf's volume holds the box it was set from, so the tree is left as it is; only the
  // call count and the stage move on.
  ++m_updates_call;
  Unlink(proxy, m_stageRoots[proxy.stage]);
  Link(proxy, m_stageRoots[m_stageCurrent]);
  proxy.stage = m_stageCurrent;
  return true;
}

void ParkingBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  Unpark(*proxy);
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void ParkingBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  Unpark(*proxy);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

}  // namespace Engine
