// A decorative car of the main-menu parade, crossing the screen from left to right. The menu
// host and the freeway preview create one every 1 or 0.5 s.
#pragma once

#include "engine/world.h"

namespace game {

class mainmenu_cars : public engine::Instance {
  VELQUORA_KIND(mainmenu_cars)
 public:
  enum look_kind { catalogue_car = 0, bus = 1, semi_truck = 2, service_car = 3 };

  int vquality = 0;
  int look = catalogue_car;
  int car_sprite = 7;
  int color = 16777215;
  int service_type = 0;  // the image of the service-car sprite
  double half_width = 0;

  void on_create() override;
  void on_step() override;
  void on_draw(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;
};

}  // namespace game
