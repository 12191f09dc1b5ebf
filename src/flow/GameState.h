#pragma once
// The global game states of a scene.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace Zolta {

enum class GameState : int32_t {
  StateLess = -1,  // a subscriber the machine does not manage
  None = 0,
  Gameplay = 1,
  Pause = 2,
  GameOver = 3,
  MainMenu = 4,
  GameWin = 5,
  SetupWorld = 6,
  Garage = 7,
  Mission = 8,
  Settings = 9,
  IntroCutscene = 10,
  PreGame = 11,
  Results = 12,
  LeaderboardNameEntry = 13,
  Leaderboard = 14,
};

}  // namespace Zolta

ENGINE_ENUM(Zolta::GameState, {"StateLess", -1}, {"None", 0}, {"Gameplay", 1}, {"Pause", 2}, {"GameOver", 3},
            {"MainMenu", 4}, {"GameWin", 5}, {"SetupWorld", 6}, {"Garage", 7}, {"Mission", 8}, {"Settings", 9},
            {"IntroCutscene", 10}, {"PreGame", 11}, {"Results", 12}, {"LeaderboardNameEntry", 13},
            {"Leaderboard", 14});
