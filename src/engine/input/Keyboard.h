#pragma once
// Keys by name, and the keyboard's pressed state as the input backends feed it.
#include <array>
#include <cstdint>

#include "engine/core/Reflect.h"

namespace Engine {

// Names are what input scripts write ("RightArrow"); binding paths name them in camelCase
// ("<Keyboard>/rightArrow"), matched without regard to case.
enum class Key : int32_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Space, Enter, Escape, Tab, Backspace,
  Count  // not a key: the size of the table
};

class Keyboard {
 public:
  // Values outside the enumeration read as up and are not stored.
  bool IsPressed(Key key) const { return Valid(key) && pressed[Index(key)]; }
  void Set(Key key, bool down) {
    if (Valid(key)) pressed[Index(key)] = down;
  }

 private:
  static bool Valid(Key key) { return key >= Key::A && key < Key::Count; }
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  std::array<bool, static_cast<size_t>(Key::Count)> pressed{};
};

}  // namespace Engine

ENGINE_ENUM(Engine::Key,
            {"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}, {"F", 5}, {"G", 6}, {"H", 7}, {"I", 8},
            {"J", 9}, {"K", 10}, {"L", 11}, {"M", 12}, {"N", 13}, {"O", 14}, {"P", 15}, {"Q", 16},
            {"R", 17}, {"S", 18}, {"T", 19}, {"U", 20}, {"V", 21}, {"W", 22}, {"X", 23}, {"Y", 24},
            {"Z", 25}, {"Digit0", 26}, {"Digit1", 27}, {"Digit2", 28}, {"Digit3", 29},
            {"Digit4", 30}, {"Digit5", 31}, {"Digit6", 32}, {"Digit7", 33}, {"Digit8", 34},
            {"Digit9", 35}, {"LeftArrow", 36}, {"RightArrow", 37}, {"UpArrow", 38},
            {"DownArrow", 39}, {"Space", 40}, {"Enter", 41}, {"Escape", 42}, {"Tab", 43},
            {"Backspace", 44});

namespace Engine {
// The name table above must list every key once, in enumeration order.
constexpr bool KeyNamesInOrder() {
  int32_t expected = 0;
  for (const EnumEntry& e : EnumTraits<Key>::Entries)
    if (e.value != expected++) return false;
  return expected == static_cast<int32_t>(Key::Count);
}
static_assert(KeyNamesInOrder());
}  // namespace Engine
