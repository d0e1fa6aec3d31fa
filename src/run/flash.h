// Emergency lights of the service cars and trucks: where each type's lamps sit in the two
// phases, and the base kind that blinks them, throws flash particles and glares during the
// roll-out. Phase A shows while draw_lights is 1, phase B while it is 0.
#pragma once

#include "run/car_father.h"

namespace game {

enum lamp_colour { lamp_blue = 0, lamp_red = 1, lamp_orange = 2 };  // also the light image

struct lamp {
  double dx = 0, dy = 0;  // from the vehicle's centre, before the tilt
  lamp_colour colour = lamp_blue;
  double scale = 1;
};

struct lamp_phase {
  lamp lamps[2];
  int lamp_count = 0;
  lamp flashes[2];  // where the flash particles leave; usually the lamps themselves
  int flash_count = 0;
};

struct lamp_layout {
  lamp_phase a, b;
};

// nullptr for the types without lights.
const lamp_layout* service_car_lamps(int type);
const lamp_layout* service_truck_lamps(int type);

// Particle ramp and glare colour of a lamp colour.
int flash_colour_from(lamp_colour c);
int flash_colour_to(lamp_colour c);
int glare_colour(lamp_colour c);

class service_vehicle : public car_father {
 public:
  int type = 0;
  int draw_lights = 0;

  void on_create() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  void hit() override;
  double lead() const override { return 2; }

  const lamp_layout* lamps() const;
  const lamp_phase* current_phase() const;

 protected:
  virtual bool is_truck() const = 0;
  void draw_lamps(engine::Canvas& c) const;

 private:
  void flash();
  int flash_type(lamp_colour c);

  int flash_system_ = -1;
  int flash_types_[3] = {-1, -1, -1};
};

}  // namespace game
