/*
 * Searches the constant car table from the top for an exact, case-sensitive name.
 */
#include "state/car_catalogue.h"

namespace game {

const car_row* find_car(std::string_view name) {
  for (const car_row& c : car_catalogue)
    if (name == c.name) return &c;
  return nullptr;
}

std::optional<int> car_index(std::string_view name) {
  for (size_t i = 0; i < car_catalogue.size(); ++i)
    if (name == car_catalogue[i].name) return static_cast<int>(i);
  // Empty rather than 0, because 0 is a real index, that of "i5000".
  return std::nullopt;
}

std::array<std::string, 43> car_names() {
  std::array<std::string, 43> out;
  for (size_t i = 0; i < car_catalogue.size(); ++i) out[i] = car_catalogue[i].name;
  return out;
}

}  // namespace game
