// Physics floor: a plain Bullet world holding the bodies of the traffic step bench (a ground
// box, 140 kinematic cars moved every step, 8 static coin triggers, 2 dynamic crates) in the
// engine's filter groups, stepped once per iteration with the contacts read back.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace {

// The engine's groups: kinematic bodies get their own, so they meet static and kinematic ones.
constexpr int DynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int StaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int KinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int DynamicMask = btBroadphaseProxy::AllFilter;
constexpr int KinematicMask = DynamicGroup | StaticGroup | KinematicGroup;
constexpr int StaticMask = DynamicGroup | KinematicGroup;

constexpr int Cars = 140;
constexpr int Coins = 8;
constexpr int Crates = 2;
constexpr float Step = 0.02f;

btTransform At(float x, float y, float z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); }

class TrafficWorld {
 public:
  TrafficWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    AddStatic(groundShape, At(0, -0.1f, 0), 0);
    for (int i = 0; i < Coins; ++i)
      AddStatic(coinShape, At(0, 0.6f, float(i) * 20), btCollisionObject::CF_NO_CONTACT_RESPONSE);
    for (int i = 0; i < Cars; ++i) cars.push_back(AddCar(At(float(i % 5) * 3 - 6, 0.55f, float(i / 5) * 6)));
    for (int i = 0; i < Crates; ++i) AddCrate(At(15, 0.5f, float(i) * 3));
  }

  ~TrafficWorld() {
    for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i) world.removeCollisionObject(world.getCollisionObjectArray()[i]);
  }

  // Traffic drives forward and wraps round, so cars pass through the coins.
  int StepOnce() {
    for (btRigidBody* car : cars) {
      btTransform placement = car->getWorldTransform();
      btVector3& p = placement.getOrigin();
      p.setZ(p.z() > 170 ? -10 : p.z() + 0.3f);
      car->setWorldTransform(placement);
    }
    world.stepSimulation(Step, 0, Step);
    int touching = 0;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
      touching += dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    return touching;
  }

 private:
  void AddStatic(btCollisionShape& shape, const btTransform& placement, int extraFlags) {
    auto& object = statics.emplace_back(std::make_unique<btCollisionObject>());
    object->setCollisionShape(&shape);
    object->setWorldTransform(placement);
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | extraFlags);
    // A sleeping trigger would miss what passes through it.
    if (extraFlags & btCollisionObject::CF_NO_CONTACT_RESPONSE) object->forceActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(object.get(), StaticGroup, StaticMask);
  }

  btRigidBody* AddCar(const btTransform& placement) {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &carShape);
    info.m_startWorldTransform = placement;
    auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(body.get(), KinematicGroup, KinematicMask);
    return body.get();
  }

  void AddCrate(const btTransform& placement) {
    btVector3 inertia;
    crateShape.calculateLocalInertia(1, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &crateShape, inertia);
    info.m_startWorldTransform = placement;
    auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(body.get(), DynamicGroup, DynamicMask);
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape groundShape{btVector3(20, 0.1f, 200)};
  btBoxShape carShape{btVector3(0.9f, 0.5f, 2)};
  btBoxShape coinShape{btVector3(0.4f, 0.4f, 0.1f)};
  btBoxShape crateShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> cars;
};

void PlainWorldStepWithTraffic(benchmark::State& state) {
  TrafficWorld world;
  for (int i = 0; i < 600; ++i) world.StepOnce();  // warm up, as the engine's bench does
  int touching = 0;
  for (auto _ : state) touching = world.StepOnce();
  state.counters["touching"] = touching;
}

}  // namespace

BENCHMARK(PlainWorldStepWithTraffic)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
