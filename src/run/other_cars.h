// The ordinary car of the traffic: a random car of the catalogue in a random colour, picked
// from a wider and faster range of the catalogue as quality and speed rise.
#pragma once

#include "run/car_father.h"

#include <string>
#include <utility>

namespace game {

class other_cars : public car_father {
  VELQUORA_KIND(other_cars)
 public:
  std::string car_name;
  int car_color = 16777215;
  int car_sprite = 7;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  void hit() override;

  // Hook a trailer behind the car, which moves 220 pixels further right to make room.
  void attach_trailer();

  int avoided_points() const override { return 5; }
  int destroyed_points() const override { return 50; }
  double lead() const override { return 4; }
};

// The catalogue indices (inclusive) a new ordinary car is drawn from.
std::pair<int, int> traffic_car_range(int vquality, double speed);

}  // namespace game
