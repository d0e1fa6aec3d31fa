// The fifteen freeways. A freeway has two numbers: its position (shop and switcher order, what
// the save stores; free from the rank of the same number on) and its background id (the number
// of its main image, what global_state holds while running).
#pragma once

#include "state/ids.h"

#include <array>
#include <cstddef>

namespace game {

struct freeway {
  int position;
  int background;
  const char* rank_letter;  // the rank that makes it free, as the shop shows it
  int price;                // tokens
  int name_text;            // text id of its name
};

inline constexpr std::array<freeway, 15> freeways = {{
    // pos  bg  rank   price  name
    {0, 0, "I", 0, 700},      // forest
    {1, 2, "H", 100, 701},    // desert
    {2, 4, "G", 200, 702},    // bridge
    {3, 7, "F", 350, 703},    // quiet road
    {4, 8, "E", 550, 704},    // racetrack
    {5, 9, "D", 800, 705},    // city
    {6, 10, "C", 1100, 706},  // street circuit
    {7, 11, "B", 1450, 707},  // railroads
    {8, 15, "A", 1850, 708},  // snowy road
    {9, 18, "S", 2300, 709},  // airport
    {10, 22, "S2", 2800, 710},  // muddy road
    {11, 23, "S3", 3350, 711},  // on paper
    {12, 24, "X", 3950, 712},   // deep space
    {13, 28, "X2", 4600, 713},  // racing game
    {14, 29, "X3", 5300, 714},  // in the sky
}};

constexpr bool positions_are_indices() {
  for (int i = 0; i < static_cast<int>(freeways.size()); ++i)
    if (freeways[static_cast<size_t>(i)].position != i) return false;
  return true;
}
static_assert(positions_are_indices(), "a freeway's position is its row");
static_assert([] {
  for (const freeway& f : freeways)
    if (f.name_text != text::freeway_names + f.position) return false;
  return static_cast<int>(freeways.size()) == text::last(text::freeway_names) - text::freeway_names + 1;
}(), "a freeway's name is the text of its position");

// Direction true: position -> background id; false: background id -> position. Anything outside
// the catalogue gives 0, the always-free forest, so a damaged save yields a playable freeway.
constexpr int bgs_list(int value, bool direction) {
  for (const freeway& f : freeways)
    if ((direction ? f.position : f.background) == value) return direction ? f.background : f.position;
  return 0;
}

}  // namespace game
