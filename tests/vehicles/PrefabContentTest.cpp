/*
 * Loads the pool kinds and the effect prefabs from their asset files and checks that the parts
 * refer to each other as the code expects. No run is started here, so a failure points at the
 * content or its loading and not at gameplay.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "fx/VFXObject.h"
#include "pickups/Pickup.h"
#include "vehicles/Damager.h"
#include "vehicles/VehicleFixture.h"
#include "world/ObjectPool.h"
#include "world/PooledObject.h"

namespace {

class PrefabContentTest : public Test::VehicleFixture {};

TEST_F(PrefabContentTest, EveryPoolKindNamesATemplateThatNamesItBack) {
  struct Case {
    const char* kind;
    const char* name;
    bool damages;
    bool picksUp;
  };
  for (Case c : {Case{"traffic_car", "TrafficCar", true, false}, Case{"traffic_oncoming", "TrafficOncoming", true, false},
                 Case{"barrier", "Barrier", true, false}, Case{"traffic_cone", "TrafficCone", true, false},
                 Case{"coin", "Coin", false, true}, Case{"heart", "Heart", false, true}}) {
    auto* variable = assets->Assets().Load<Zolta::PooledObjectVariable>(std::string("assets/pool/") + c.kind + ".json");
    ASSERT_NE(variable, nullptr) << c.kind;
    Zolta::PooledObject* pooled = variable->GetValue();
    ASSERT_NE(pooled, nullptr) << c.kind;
    // The link must hold in both directions: a template copied from another kind that still names
    // the old variable fails here.
    EXPECT_EQ(pooled->GetPooledObjectVariable(), variable) << c.kind;
    EXPECT_EQ(pooled->gameObject().Name(), c.name);
    // Presence is compared with the flag, so a coin with a Damager fails just as a barrier without
    // one does.
    EXPECT_EQ(pooled->GetComponent<Zolta::Damager>() != nullptr, c.damages) << c.kind;
    EXPECT_EQ(pooled->GetComponent<Zolta::Pickup>() != nullptr, c.picksUp) << c.kind;
  }
}

TEST_F(PrefabContentTest, OneShotEffectsStartOffAndSwitchThemselvesOffWhenDone) {
  for (const char* effect : {"prefabs/flash.json", "prefabs/big_explosion.json"}) {
    Engine::GameObject& root = *assets->Assets().LoadPrefab(effect);
    EXPECT_FALSE(root.ActiveSelf()) << effect;
    auto* marker = root.GetComponent<Zolta::VFXObject>();
    ASSERT_NE(marker, nullptr) << effect;
    ASSERT_EQ(marker->GetParticleSystem(), root.GetComponent<Engine::ParticleSystem>()) << effect;
    // With this stop action the object switches itself off when its particles end; otherwise it
    // would stay active after being played.
    EXPECT_EQ(marker->GetParticleSystem()->stopAction, Engine::ParticleStopAction::Disable) << effect;
  }
}

}  // namespace
