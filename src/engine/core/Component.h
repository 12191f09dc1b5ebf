#pragma once
// Component and Behaviour: the game's logic lives in these. The lifecycle (Awake, OnEnable,
// Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy) is driven by the Runtime in
// the order written in DESIGN.md; see Runtime.h for one frame.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

enum Hook : unsigned { HookUpdate = 1, HookFixedUpdate = 2, HookLateUpdate = 4 };

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner; }
  Transform& transform() const;

  // Behaviours answer their enabled flag; plain components are always enabled.
  virtual bool IsEnabled() const { return true; }
  // Awake, active in the hierarchy and enabled: OnEnable has run and OnDisable has not.
  bool IsLive() const { return live; }
  bool IsAwake() const { return awake; }
  bool HasStarted() const { return started; }

  template <class T> T* GetComponent() const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  template <class T> T* GetComponentInParent() const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  // Reflection and cloning; ENGINE_COMPONENT provides them.
  virtual void VisitFields(FieldVisitor&) {}
  virtual std::unique_ptr<Component> CreateSameType() const = 0;
  virtual unsigned HookMask() const { return 0; }

  // Contact notifications, from the physics step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  // Fields were set or edited (content loading, tools).
  virtual void OnValidate() {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Re-evaluates live-ness after a change of activation or of the enabled flag.
  void RefreshLive();

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner = nullptr;
  bool awake = false;
  bool live = false;
  bool started = false;
  bool startQueued = false;
  bool destroyed = false;
  bool waking = false;  // inside Awake: OnEnable waits until Awake has returned
  int listIndex[3] = {-1, -1, -1};  // position in the Runtime's update lists
};

class Behaviour : public Component {
 public:
  bool IsEnabled() const override { return enabled; }
  bool Enabled() const { return enabled; }
  void SetEnabled(bool value);

  // Runs the coroutine at once up to its first wait; it then belongs to this behaviour.
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  template <class V>
  void Reflect(V& v) {
    v("enabled", enabled);
  }

 private:
  bool enabled = true;
};

template <class Fn>
struct HookOverride;
template <class C, class R, class... A>
struct HookOverride<R (C::*)(A...)> {
  static constexpr bool Overridden = !std::is_same_v<C, Component>;
};

}  // namespace Engine

// Declares a reflected component type; Name is its namespace-qualified content type name.
#define ENGINE_COMPONENT(Class, Name)                                                                    \
  ENGINE_REFLECTED_TYPE(Name)                                                                            \
  std::unique_ptr<Engine::Component> CreateSameType() const override { return std::make_unique<Class>(); } \
  unsigned HookMask() const override {                                                                   \
    return (Engine::HookOverride<decltype(&Class::Update)>::Overridden ? Engine::HookUpdate : 0u) |     \
           (Engine::HookOverride<decltype(&Class::FixedUpdate)>::Overridden ? Engine::HookFixedUpdate : 0u) | \
           (Engine::HookOverride<decltype(&Class::LateUpdate)>::Overridden ? Engine::HookLateUpdate : 0u);   \
  }                                                                                                      \
 private:
