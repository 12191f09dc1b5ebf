#pragma once
// A behaviour that appends each lifecycle callback it receives to one shared journal, as
// "label.Hook" (label defaults to the object's name); a test may attach an action to a hook.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace Test {

enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, Count };

class Recorder : public Engine::Behaviour {
  ENGINE_COMPONENT(Recorder, "Test.Recorder")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("label", label);
  }

  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  // Runs right after the hook is recorded, on every call until replaced.
  void On(Hook hook, std::function<void()> action) { actions[static_cast<size_t>(hook)] = std::move(action); }
  const std::string& Label() const { return label.empty() ? gameObject().Name() : label; }

 protected:
  void Awake() override { Note(Hook::Awake, "Awake"); }
  void OnEnable() override { Note(Hook::OnEnable, "OnEnable"); }
  void Start() override { Note(Hook::Start, "Start"); }
  void FixedUpdate() override { Note(Hook::FixedUpdate, "FixedUpdate"); }
  void Update() override { Note(Hook::Update, "Update"); }
  void LateUpdate() override { Note(Hook::LateUpdate, "LateUpdate"); }
  void OnDisable() override { Note(Hook::OnDisable, "OnDisable"); }
  void OnDestroy() override { Note(Hook::OnDestroy, "OnDestroy"); }

 private:
  void Note(Hook hook, const char* name) {
    Journal().push_back(Label() + "." + name);
    // Copied: the action may replace itself.
    if (auto action = actions[static_cast<size_t>(hook)]) action();
  }

  std::string label;
  std::array<std::function<void()>, static_cast<size_t>(Hook::Count)> actions;
};

// Takes the journal, leaving it empty.
inline std::vector<std::string> TakeJournal() {
  std::vector<std::string> lines;
  lines.swap(Recorder::Journal());
  return lines;
}

}  // namespace Test
