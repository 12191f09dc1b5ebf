/*
 * Keeps a preference store open on the fixture's file and registered with the runtime, so that a
 * launched scene runs against it. The runtime is handed a bare pointer while the fixture owns the
 * store, so opening and closing pair registration with ownership. Reads of stored values open a
 * second connection, and therefore see what reached the file, not what the open store holds
 * unsaved.
 */
#include "progress/ProgressFixture.h"

#include "progress/PlayerDataManager.h"

namespace Test {

ProgressFixture::ProgressFixture() { OpenStore(); }

ProgressFixture::~ProgressFixture() { CloseStore(); }

void ProgressFixture::OpenStore() {
  prefs = std::make_unique<Engine::Prefs>(file);
  runtime->AddSystem(prefs.get());
}

void ProgressFixture::CloseStore() {
  if (!prefs) return;
  // Unregister before the reset, or the runtime would keep a dangling pointer.
  runtime->RemoveSystem(prefs.get());
  prefs.reset();
}

void ProgressFixture::Launch(const std::string& managerFields, const std::string& objects, const std::string& scene) {
  LoadScene(R"({"scene": ")" + scene + R"(", "objects": [
    {"name": "Player Data Manager", "components": [{"type": "Zolta.PlayerDataManager",
      "PlayerData": "assets/progress/player_data.json",
      "DefaultPlayerData": "assets/progress/default_player_data.json")" +
            (managerFields.empty() ? "" : ", " + managerFields) + "}]}" + (objects.empty() ? "" : ", " + objects) +
            "]}");
}

void ProgressFixture::EndProcess() {
  // Objects go while the store is still registered, so their teardown can still reach it.
  for (Engine::GameObject* root : runtime->AllRoots()) runtime->DestroyImmediate(root);
  CloseStore();
  OpenStore();
}

std::string ProgressFixture::StoredText(const std::string& key) const { return Engine::Prefs(file).GetString(key); }

bool ProgressFixture::StoredHas(const std::string& key) const { return Engine::Prefs(file).HasKey(key); }

void ProgressFixture::StoreEarlier(const std::string& key, const std::string& text) {
  CloseStore();
  {
    // This connection closes with the block, before the fixture's store opens and reads the file.
    Engine::Prefs earlier(file);
    earlier.SetString(key, text);
    EXPECT_TRUE(earlier.Save());
  }
  OpenStore();
}

Zolta::PlayerData ProgressFixture::DefaultRecord() {
  return {false, Zolta::Vehicle::Pickup, {Zolta::Vehicle::Pickup}, 50, -1, Zolta::ControlType::Swipe};
}

Zolta::PlayerData& ProgressFixture::Live() { return Zolta::PlayerDataManager::Instance->GetPlayerData()->PlayerData; }

}  // namespace Test
