/*
 * Creates and steers the power-up objects of a run for callers that hold only the world. The
 * helpers find their targets by type in the world on each call and keep no pointers, so with
 * nothing of that type present they do nothing. The shared state is the speed in the game state,
 * which apply_road_speed hands on to whatever moves with the road.
 */
#include "run/powerups.h"

#include "freeways/backgrounds.h"
#include "run/button_pwrup.h"
#include "state/powerup_catalogue.h"
#include "run/pwrup_shield_1.h"
#include "run/pwrup_shield_5.h"
#include "run/pwrup_drunk.h"
#include "run/pwup.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/env_oilpuddle.h"
#include "run/player_car.h"
#include "state/game.h"

namespace game {

namespace {
constexpr double slot_x = 64;

// The slots stand 120 apart and centred on 360: three slots give 480, 360 and 240. A count outside
// 1 to 4 gives an empty list, so create_powerup_slots then creates nothing.
std::vector<double> slot_heights(int count) {
  switch (count) {
    case 1: return {360};
    case 2: return {420, 300};
    case 3: return {480, 360, 240};
    case 4: return {540, 420, 300, 180};
    default: return {};
  }
}
}  // namespace

player_car* run_player(engine::World& world) { return world.first<player_car>(); }
director* run_director(engine::World& world) { return world.first<director>(); }

void create_powerup_slots(engine::World& world, int powerups, int selected_pwrup) {
  bool first = true;
  for (double y : slot_heights(powerups)) {
    auto& slot = world.create<button_pwrup>(slot_x, y);
    if (first && selected_pwrup > 0) {
      slot.fill(selected_pwrup, slot_kind(selected_pwrup));
      slot.predefined = 1;
    }
    first = false;
  }
}

void create_pickup(engine::World& world) { world.create<pwup>(0, 0); }

void create_debug_pickup(engine::World& world) {
  auto& p = world.create<pwup>(0, 0);
  p.power_up = 25;
  p.type = kind_gamble;
}

void slots_fade_out(engine::World& world) {
  for (button_pwrup* s : world.all<button_pwrup>()) s->animation = -1;
}

void set_slots_disabled(engine::World& world, int disabled) {
  for (button_pwrup* s : world.all<button_pwrup>()) s->disabled = disabled;
}

void deactivate_shields(engine::World& world) {
  for (pwrup_shield_1* s : world.all<pwrup_shield_1>()) s->deactivate = 1;
  for (pwrup_shield_5* s : world.all<pwrup_shield_5>()) s->deactivate = 1;
}

void sober_up(engine::World& world) {
  for (pwrup_drunk* d : world.all<pwrup_drunk>()) d->sober_up();
}

void set_pickups_speed(engine::World& world, double hspeed) {
  for (pwup* p : world.all<pwup>())
    if (p->run) p->set_hspeed(hspeed);
}

void add_pickups_speed(engine::World& world, double dv) {
  for (pwup* p : world.all<pwup>())
    if (p->run) p->set_hspeed(p->hspeed() + dv);
}

void remove_pickups(engine::World& world) {
  for (pwup* p : world.all<pwup>()) p->remove();
}

// Reads the speed from the game state, so write the new speed there first, as
// pwrup_slow::slow_down does. The player car takes the value that backgrounds_speed returns, while
// puddles and running pickups take -speed directly.
void apply_road_speed(engine::World& world) {
  auto& s = state(world);
  const double road = backgrounds_speed(world, s.background, -s.speed, false);
  if (player_car* pc = run_player(world)) pc->gspeed = road;
  for (car_father* v : world.all<car_father>()) v->set_speed();
  for (auto* puddle : world.all<env_oilpuddle>()) puddle->set_hspeed(-s.speed);
  set_pickups_speed(world, -s.speed);
}

}  // namespace game
