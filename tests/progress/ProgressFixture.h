#pragma once
// The game's own content with a preference store on a real SQLite file in a temporary data
// folder, as the program opens it. A "launch" loads a scene with the player-data manager; a
// new process is simulated by destroying every object and opening the store again.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/Prefs.h"
#include "progress/PlayerData.h"
#include "vehicles/VehicleFixture.h"

namespace Test {

class ProgressFixture : public VehicleFixture {
 protected:
  ProgressFixture();
  ~ProgressFixture() override;

  // A scene named scene with the manager (extra fields appended to its component) and objects.
  void Launch(const std::string& managerFields = "", const std::string& objects = "", const std::string& scene = "Level1");
  // Every object gone and the store closed and opened again: the next Launch is a new process.
  void EndProcess();
  void OpenStore();
  void CloseStore();

  // What the file on disk holds under key (read through a connection of its own).
  std::string StoredText(const std::string& key) const;
  bool StoredHas(const std::string& key) const;
  // Leaves text under key in the file, as an earlier run saved it.
  void StoreEarlier(const std::string& key, const std::string& text);
  // The record of the default asset the levels use.
  static Zolta::PlayerData DefaultRecord();
  Zolta::PlayerData& Live();

  TempDir data;
  std::filesystem::path file = data.Path() / "prefs.sqlite3";
  std::unique_ptr<Engine::Prefs> prefs;
};

}  // namespace Test
