/*
 * Defines the game's small enumerations with fixed numbers and gives each a table of names, so
 * values can be turned into text and back. An enum and its ENGINE_ENUM row list are two separate
 * lists that have to agree: a new enumerator needs a new number here and the same pair below.
 */
#pragma once
// Enumerations shared across the game; the numbers appear in saved data and in content.
#include <cstdint>

#include "engine/core/Reflect.h"

namespace Zolta {

enum class Vehicle : int32_t {
  None = 0, Pickup = 1, Matatu = 2, Brobox = 3, TukTuk = 4, Canter = 5,
  Tank = 6, Hovercraft = 7, Spaceship = 8, Police = 9, Dummy = 10,
};
// The sign gives the side of the road. The numbers are no lane count: Left and Right are
// neighbours yet differ by 2, because None sits between them at 0. LaneOffset turns a lane into a
// distance.
enum class Lane : int32_t { FarLeft = -2, Left = -1, None = 0, Right = 1, FarRight = 2 };
enum class PickupType : int32_t { None = 0, Coin = 1, Health = 2 };
enum class GameOverReason : int32_t { None = 0, PlayerDeath = 1, TimeUp = 2 };
enum class StatType : int32_t { None = 0, Score = 1, Delivery = 2 };
enum class ControlType : int32_t { None = 0, Swipe = 1, Drag = 2 };
enum class Actor : int32_t { None = 0, Boss = 1, Dere = 2 };
enum class VFXType : int32_t { None = 0, BigExplosion = 1, Flash = 2 };
enum class TutorialStage : int32_t {
  None = 0, WaitingForSwipeRight = 1, SwipeRight = 2, WaitingForSwipeLeft = 3, SwipeLeft = 4,
};

// Lateral offset of a lane's centre from the road's centre line (negative is left).
float LaneOffset(Lane lane, float laneWidth);

}  // namespace Zolta

// These stand outside the namespace, so each type is written with its full Zolta:: name.
ENGINE_ENUM(Zolta::Vehicle, {"None", 0}, {"Pickup", 1}, {"Matatu", 2}, {"Brobox", 3}, {"TukTuk", 4}, {"Canter", 5},
            {"Tank", 6}, {"Hovercraft", 7}, {"Spaceship", 8}, {"Police", 9}, {"Dummy", 10});
ENGINE_ENUM(Zolta::Lane, {"FarLeft", -2}, {"Left", -1}, {"None", 0}, {"Right", 1}, {"FarRight", 2});
ENGINE_ENUM(Zolta::PickupType, {"None", 0}, {"Coin", 1}, {"Health", 2});
ENGINE_ENUM(Zolta::GameOverReason, {"None", 0}, {"PlayerDeath", 1}, {"TimeUp", 2});
ENGINE_ENUM(Zolta::StatType, {"None", 0}, {"Score", 1}, {"Delivery", 2});
ENGINE_ENUM(Zolta::ControlType, {"None", 0}, {"Swipe", 1}, {"Drag", 2});
ENGINE_ENUM(Zolta::Actor, {"None", 0}, {"Boss", 1}, {"Dere", 2});
ENGINE_ENUM(Zolta::VFXType, {"None", 0}, {"BigExplosion", 1}, {"Flash", 2});
ENGINE_ENUM(Zolta::TutorialStage, {"None", 0}, {"WaitingForSwipeRight", 1}, {"SwipeRight", 2},
            {"WaitingForSwipeLeft", 3}, {"SwipeLeft", 4});
