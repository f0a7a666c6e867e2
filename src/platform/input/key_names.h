// The keys the game knows, by the names SDL gives their physical positions ("W", "Space",
// "Escape", "Return", "Up", "F11", "Left Shift", ...). Scripts and game code use the same names.
#pragma once

#include <array>
#include <string_view>

namespace mz::platform {

inline constexpr auto kKeyNames = std::to_array<std::string_view>(
    {"A",          "B",           "C",         "D",          "E",        "F",         "G",
     "H",          "I",           "J",         "K",          "L",        "M",         "N",
     "O",          "P",           "Q",         "R",          "S",        "T",         "U",
     "V",          "W",           "X",         "Y",          "Z",        "0",         "1",
     "2",          "3",           "4",         "5",          "6",        "7",         "8",
     "9",          "F1",          "F2",        "F3",         "F4",       "F5",        "F6",
     "F7",         "F8",          "F9",        "F10",        "F11",      "F12",       "Space",
     "Escape",     "Return",      "Tab",       "Backspace",  "Delete",   "Insert",    "Home",
     "End",        "PageUp",      "PageDown",  "Up",         "Down",     "Left",      "Right",
     "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "Keypad Enter",
     "-",          "=",           ",",         ".",          "/"});

inline constexpr int kKeyCount = static_cast<int>(kKeyNames.size());

// Exact spelling; usable in constant expressions. -1 for a name that is not a key.
constexpr int keyIndexExact(std::string_view name) {
  for (int i = 0; i < kKeyCount; ++i) {
    if (kKeyNames[i] == name) return i;
  }
  return -1;
}

// Any letter case ("space" finds "Space"); -1 for a name that is not a key.
int keyIndex(std::string_view name);

}  // namespace mz::platform
