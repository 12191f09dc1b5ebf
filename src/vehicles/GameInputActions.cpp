/*
 * Builds the action set from one binding table, then looks up each map and action by name once, so
 * that the getters hand out stored references without searching again.
 */
#include "vehicles/GameInputActions.h"

namespace Zolta {
namespace {

// Rows that share a map and action name are alternative bindings of that one action.
constexpr Engine::BindingRow Bindings[] = {
    {"Player", "Move Left", "<Keyboard>/leftArrow"},
    {"Player", "Move Left", "<Keyboard>/j"},
    {"Player", "Move Left", "<Keyboard>/a"},
    {"Player", "Move Down", "<Keyboard>/downArrow"},
    {"Player", "Move Down", "<Keyboard>/k"},
    {"Player", "Move Down", "<Keyboard>/s"},
    {"Player", "Move Up", "<Keyboard>/upArrow"},
    {"Player", "Move Up", "<Keyboard>/i"},
    {"Player", "Move Up", "<Keyboard>/w"},
    {"Player", "Move Right", "<Keyboard>/rightArrow"},
    {"Player", "Move Right", "<Keyboard>/l"},
    {"Player", "Move Right", "<Keyboard>/d"},
    {"UI", "Click", "<Mouse>/leftButton"},
    {"UI", "Click", "<Pen>/tip"},
    {"UI", "Click", "<Touchscreen>/primaryTouch/tap"},
    {"UI", "Click", "<XRController>/trigger"},
    {"UI", "Cancel", "<Keyboard>/escape"},
    {"UI", "Pause", "<Keyboard>/p"},
};

}  // namespace

// The names must match the table exactly, as each lookup result is dereferenced at once. The maps
// must stay declared before the actions in the class, because members initialise in declaration
// order.
GameInputActions::GameInputActions()
    : InputActionSet(Bindings),
      player(*FindMap("Player")),
      ui(*FindMap("UI")),
      moveLeft(*player.FindAction("Move Left")),
      moveDown(*player.FindAction("Move Down")),
      moveUp(*player.FindAction("Move Up")),
      moveRight(*player.FindAction("Move Right")),
      click(*ui.FindAction("Click")),
      cancel(*ui.FindAction("Cancel")),
      pause(*ui.FindAction("Pause")) {}

}  // namespace Zolta
