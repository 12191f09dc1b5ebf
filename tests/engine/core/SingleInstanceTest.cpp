/*
 * Checks the helper that lets one component of a type hold a shared slot. Solo calls it from Awake
 * with its static slot and keeps the answer, so a test can see who won. The first test loads two
 * objects that compete for the slot, and the second destroys the holder and then adds a new one.
 * The step after a destruction matters, as the object is looked up only once that frame has run.
 */
#include "engine/core/SingleInstance.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

class Solo : public Engine::Behaviour {
  ENGINE_COMPONENT(Solo, "Test.Solo")
 public:
  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
  }
  // The slot is shared by all Solo objects. As a Ref it turns empty when its object is destroyed,
  // so Solo needs no code to clear it.
  static inline Engine::Ref<Solo> Instance;
  bool isInstance = false;

 protected:
  // The braces in the message are filled with the registered type name, which gives "Second
  // Test.Solo goes".
  void Awake() override { isInstance = Engine::TakeInstance(Instance, *this, Engine::LogLevel::Warning, "Second {} goes"); }
};

class SingleInstanceTest : public Test::EngineFixture {
 protected:
  // The scenes below name Test.Solo, so the type must be known before a test loads one.
  SingleInstanceTest() { Engine::TypeRegistry::AddComponent<Solo>(); }
};

TEST_F(SingleInstanceTest, TheFirstTakesTheSlotAndASecondLogsAndDestroysItsOwnObject) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "First", "components": [{"type": "Test.Solo"}]},
                                          {"name": "Second", "components": [{"type": "Test.Solo"}]}]})");
  Solo* first = FindComponent<Solo>("/First");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isInstance);
  EXPECT_EQ(Solo::Instance.Get(), first);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Second Test.Solo goes"));
  Step();
  EXPECT_EQ(Find("/Second"), nullptr);
  EXPECT_EQ(Solo::Instance.Get(), first);
}

TEST_F(SingleInstanceTest, ASlotWhoseObjectWasDestroyedIsTakenByTheNextOne) {
  LoadScene(R"({"scene": "S", "objects": [{"name": "First", "components": [{"type": "Test.Solo"}]}]})");
  Engine::Destroy(Find("/First"));
  Step();
  EXPECT_FALSE(Solo::Instance);
  Engine::GameObject* next = Engine::Runtime::Current().CreateGameObject("Next");
  Solo* late = next->AddComponent<Solo>();
  // No step is needed here: AddComponent on a live object has already run Awake.
  EXPECT_TRUE(late->isInstance);
  EXPECT_EQ(Solo::Instance.Get(), late);
  EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Second Test.Solo goes"));
}

}  // namespace
