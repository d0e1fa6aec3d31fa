// The bus and semi-truck forms of the player car: the car takes the form's shape and rams
// traffic, its time counted down on the energy cells.
// States: waiting (created; transform() starts the form), in form (the timer counts cells),
// restored (own stats and shape back, removed 1 s later).
#pragma once

#include "engine/world.h"
#include "run/effect_particles.h"

namespace game {

// car: 1 bus (5 s), 2 semi-truck (10 s). The form rams traffic; at the restore the car takes
// its own stats and the health it had when the form began.
class pwrup_change_car : public engine::Instance {
  VELQUORA_KIND(pwrup_change_car)
 public:
  enum timer_id { bus_timer = 0, truck_timer = 1, removal_timer = 2 };
  int car = 0;
  int time_to_reset = 0;
  int old_health = 0;
  int vquality = 0;

  void on_create() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_scene_end() override { remove(); }
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // The car becomes the bus or the semi-truck (set `car` first).
  void transform();
  // Smoke puffs along the road at the player car.
  void smoke_ring();

 private:
  void restore();
  owned_particles smoke_;
  int smoke_type_ = -1;
};

}  // namespace game
