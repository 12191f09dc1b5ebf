#pragma once
// Scene pieces and recording components for the physics tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "support/EngineFixture.h"

namespace PhysicsTest {

// Writes down every enter its object hears of, enabled or not.
class ContactRecorder : public Engine::Behaviour {
  ENGINE_COMPONENT(ContactRecorder, "Test.PhysicsContactRecorder")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
  void OnTriggerEnter(Engine::Collider& other) override { entries.push_back("trigger " + other.gameObject().Name()); }
  void OnCollisionEnter(Engine::Collision& collision) override {
    entries.push_back("collision " + collision.gameObject->Name());
    last = collision;
  }

  std::vector<std::string> entries;
  Engine::Collision last;
};

// Deactivates its targets on its first contact.
class DeactivateOnContact : public Engine::Behaviour {
  ENGINE_COMPONENT(DeactivateOnContact, "Test.PhysicsDeactivateOnContact")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("targets", targets);
  }
  void OnTriggerEnter(Engine::Collider&) override {
    for (auto& target : targets)
      if (target) target->SetActive(false);
  }

  std::vector<Engine::Ref<Engine::GameObject>> targets;
};

// {"name": name, "position": [x,y,z], "components": [components]} plus extra keys.
inline std::string Object(const std::string& name, const std::string& position, const std::string& components,
                          const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "position": )" + position + R"(, "components": [)" + components + "]" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

inline std::string Scene(const std::vector<std::string>& objects) {
  std::string json = R"({"scene": "Physics", "objects": [)";
  for (size_t i = 0; i < objects.size(); ++i) json += (i ? ", " : "") + objects[i];
  return json + "]}";
}

inline const std::string Recorder = R"({"type": "Test.PhysicsContactRecorder"})";
inline const std::string Box = R"({"type": "Engine.BoxCollider"})";
inline const std::string Trigger = R"({"type": "Engine.BoxCollider", "isTrigger": true})";
inline const std::string Kinematic = R"({"type": "Engine.Rigidbody", "isKinematic": true})";
inline const std::string Dynamic = R"({"type": "Engine.Rigidbody"})";

using Entries = std::vector<std::string>;

// A scene of recorders: what each heard, and which object a ray straight down meets.
class ContactFixture : public Test::EngineFixture {
 protected:
  ContactFixture() {
    Engine::TypeRegistry::AddComponent<ContactRecorder>();
    Engine::TypeRegistry::AddComponent<DeactivateOnContact>();
  }
  Entries& Heard(const std::string& path) { return FindComponent<ContactRecorder>(path)->entries; }
  // Does a ray down onto (0, z) hit the object called name first?
  bool RayDownHits(const std::string& name, float z) {
    Engine::RaycastHit hit;
    return Engine::Physics::Raycast({0, 5, z}, {0, -1, 0}, hit) && hit.collider->gameObject().Name() == name;
  }
};

}  // namespace PhysicsTest
