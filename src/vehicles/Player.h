#pragma once
// The player's vehicle: the singleton the run, the spawners and the HUD read. A hit it
// survives starts a one-second hurt phase (flicker, 35 % speed, no steering, invincible); a
// hit that empties its health blows the vehicle up; hearts give health back.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "flow/Enums.h"
#include "flow/Registry.h"
#include "engine/render/MeshRenderer.h"
#include "vehicles/Health.h"
#include "vehicles/VehicleMover.h"

namespace Engine {
class Collider;
class Rigidbody;
}  // namespace Engine

namespace Zolta {

class Damager;
class SwipeLaneInput;

class Player : public Engine::Behaviour {
  ENGINE_COMPONENT(Player, "Zolta.Player")
 public:
  static inline Engine::Ref<Player> Instance;
  static inline Engine::Event<> OnDie;
  static inline Engine::Event<> OnHurt;
  static inline Engine::Event<> OnHurtComplete;

  static constexpr float HurtThrottleMultiplier = 0.35f;
  static constexpr int FlickerRounds = 5;
  static constexpr float FlickerSeconds = 0.1f;  // hidden, then shown, each this long
  static constexpr int HeartHealth = 2;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("registry", registry);
    v("deathBumpForce", deathBumpForce);
    v("numberOfCoins", numberOfCoins);
    v("vehicleMeshRenderer", vehicleMeshRenderer);
    v("vehicleMover", vehicleMover);
  }

  Health* GetHealth() const { return health.Get(); }
  bool IsDead() const;
  VehicleMover* GetVehicleMover() const { return vehicleMover.Get(); }
  // Nothing changes it; the run's coins are counted by the statistics.
  int NumberOfCoins() const { return numberOfCoins; }
  Engine::Transform& MyTransform();
  void SetLevelSpeedMultiplier(float value);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void TakeDamageResponse(int currentHealth, Damager& damager);
  void DieResponse();
  void PickupItemResponse(PickupType type, Engine::Vector3 position);
  Engine::Coroutine HurtSequence();
  void ShowVehicle(bool visible);
  void Knock();

  Engine::Ref<Registry> registry;
  float deathBumpForce = 20;
  int32_t numberOfCoins = 0;
  Engine::Ref<Engine::MeshRenderer> vehicleMeshRenderer;
  Engine::Ref<VehicleMover> vehicleMover;
  Engine::Ref<SwipeLaneInput> swipeLaneInput;
  Engine::Ref<Health> health;
  Engine::Ref<Engine::Transform> myTransform;
  Engine::Ref<Engine::Collider> collider;  // the box the vehicle is
  Engine::Ref<Engine::Rigidbody> body;
  bool isInstance = false;
};

}  // namespace Zolta
