// A power-up pickup on the road. Everything is chosen at creation; a creator may overwrite
// power_up and type right after.
//
// States: dropping (2 s: the shadow grows, the icon falls in during the second second)
//   -> rolling with the road (run = 1)
//   -> collected (hit = 1: invisible, its burst plays out, removed after 1.5 s)
//      or gone past the left edge (removed).
#pragma once

#include "engine/world.h"

namespace game {

class pwup : public engine::Instance {
  VELQUORA_KIND(pwup)
 public:
  enum timer_id { removal_timer = 0 };

  int power_up = 5;
  int type = 1;
  int hit = 0;
  int run = 0;
  double gspeed = 10;
  int vquality = 0;
  int side_up = 1;
  double icon_y = 0, icon_step = 0;
  double icon_size = 2, icon_size_step = 0;
  double shadow_alphasize = 0, shadow_step = 0;

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_draw_end(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  bool wants_collisions() const override { return true; }
  bool collides_with(const engine::Instance& other) const override;
  void on_collision(engine::Instance& other) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // The score bonuses and the small repairs, on collection.
  void apply_instant();
  // What driving over the pickup does; public so a test can collect without steering.
  void collect();

 private:
  void burst();
  int system_ = -1, star_type_ = -1, flash_type_ = -1;
};

// Draws an icon's three layers: backing (kind), rim, symbol (id).
void draw_powerup_icon(engine::Canvas& c, const engine::Assets& assets, int id, int kind, double x, double y,
                       double scale, double alpha);

}  // namespace game
