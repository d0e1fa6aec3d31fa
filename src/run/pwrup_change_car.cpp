/*
 * Turns the player car into a bus or semi-truck for a while and then back. Creation saves the
 * health and locks the slots; the creator then sets `car` and calls transform(), which swaps the
 * shape and starts a one-second timer. on_timer re-arms that timer while it counts the energy
 * cells down, and the last count calls restore(). The object stays one more second, because
 * removing it frees the smoke system that restore() has just used.
 */
#include "run/pwrup_change_car.h"

#include "engine/kinds.h"
#include "run/energy_cells.h"
#include "run/particle_types.h"
#include "run/player_car.h"
#include "run/powerups.h"
#include "state/audio.h"
#include "state/car_catalogue.h"
#include "state/game.h"
#include "state/ids.h"

#include <algorithm>

namespace game {

void pwrup_change_car::on_create() {
  auto& w = world();
  auto& s = state(w);
  vquality = s.vquality;
  car = 0;
  time_to_reset = 0;
  old_health = s.health;
  set_slots_disabled(w, 1);
  if (vquality >= 1) {
    smoke_.create(w, effect_smoke_depth);
    smoke_type_ = smoke_.add_type(w, engine::particle_type(particle_rows::change_car_smoke, w.assets(), layer0_speed(w)));
    smoke_ring();
  }
}

void pwrup_change_car::on_remove() { smoke_.free(world()); }

namespace {
// Shape and extents change together, since the half sizes come from the image: one 200 wide gives
// a half_width of 100. A null image gives zero extents.
void take_shape(player_car& pc, const engine::Sprite* image) {
  pc.sprite = image;
  pc.mask_sprite = nullptr;
  pc.half_width = image ? image->width / 2.0 : 0;
  pc.half_height = image ? image->height / 2.0 : 0;
}
}  // namespace

void pwrup_change_car::transform() {
  auto& w = world();
  player_car* pc = run_player(w);
  if (!pc || (car != 1 && car != 2)) return;
  if (car == 1) {
    play_audio(w, false, sound::change_car_bus, 70, false);
    set_timer(bus_timer, engine::seconds(1));
  } else {
    play_audio(w, false, sound::change_car_truck, 70, false);
    set_timer(truck_timer, engine::seconds(1));
  }
  take_shape(*pc, w.assets().sprite(car == 1 ? "player_bus" : "player_truck"));
  pc->car = car;
  pc->max_speed = 3;
  // A spin or slide in progress stops.
  pc->spin = pc->spin_direction = 0;
  pc->image_angle = 0;
  for (int t : {player_car::oil_spin_timer, player_car::water_slide_timer, player_car::settle_timer}) pc->set_timer(t, 0);
  set_energy(w, 0, 5);
}

// Bus: a cell a second over 5 s; semi-truck: a cell every other second over 10 s.
void pwrup_change_car::on_timer(int n) {
  auto& w = world();
  if (n == removal_timer) {
    remove();
    return;
  }
  if (n != bus_timer && n != truck_timer) return;
  set_timer(n, engine::seconds(1));
  ++time_to_reset;
  const int per_cell = n == bus_timer ? 1 : 2;
  // The bus (per_cell 1) shows 4, 3, 2, 1 cells after seconds 1 to 4 and ends at 5. The semi-truck
  // (per_cell 2) shows them after seconds 2, 4, 6 and 8 and ends at 10.
  if (time_to_reset >= 5 * per_cell) {
    set_timer(n, 0);
    restore();
    set_timer(removal_timer, engine::seconds(1));
  } else if (time_to_reset % per_cell == 0) {
    set_energy_cells(w, 5 - time_to_reset / per_cell);
  }
}

// Whatever happened to health meanwhile is undone.
void pwrup_change_car::restore() {
  auto& w = world();
  auto& s = state(w);
  set_energy(w, 1, -1);
  player_car* pc = run_player(w);
  if (pc) {
    // A selected_car that the catalogue does not know falls back to its first entry.
    const bool chosen = find_car(s.selected_car) != nullptr;
    apply_car_stats(chosen ? s.selected_car : std::string(car_catalogue[0].name), *pc, car_stats_player);
    pc->max_health = pc->car_health;
    take_shape(*pc, w.assets().sprite(pc->car_sprite));
    s.health = old_health;
    if (s.health < pc->max_health && pc->vquality >= 2)
      pc->set_timer(player_car::damage_smoke_timer, s.health * engine::seconds(0.5));
    // puddle::on_collision ignores a car whose `car` is not 0, so from here on puddles act on it
    // again.
    pc->car = 0;
  }
  set_slots_disabled(w, 0);
  smoke_ring();
}

void pwrup_change_car::smoke_ring() {
  if (vquality < 1 || !smoke_.exists()) return;
  auto& w = world();
  const player_car* pc = run_player(w);
  if (!pc) return;
  const double cx = pc->x, cy = pc->y;
  // Puff counts indexed by quality; entry 0 is unused because q is at least 1. Quality 1 gives 1 +
  // 4 = 5 puffs, quality 3 gives 3 + 4 * 2 + 2 * 2 = 15.
  static constexpr int centre[4] = {0, 1, 3, 3}, near[4] = {0, 1, 1, 2}, far[4] = {0, 0, 1, 2};
  const int q = std::clamp(vquality, 1, 3);
  auto& p = w.particles();
  for (int i = 0; i < centre[q]; ++i) p.create(smoke_.system, cx + w.random().random_range(-25, 25), cy, smoke_type_, 1);
  for (double dx : {-50.0, -100.0, 50.0, 100.0}) p.create(smoke_.system, cx + dx, cy, smoke_type_, near[q]);
  if (far[q])
    for (double dx : {-150.0, 150.0}) p.create(smoke_.system, cx + dx, cy, smoke_type_, far[q]);
}

void pwrup_change_car::fields(engine::Fields& f) {
  f("car", car);
  f("time_to_reset", time_to_reset);
  f("old_health", old_health);
}

bool pwrup_change_car::call_handler(const std::string& name) {
  if (name == "transform") transform();
  else if (name == "smoke_ring") smoke_ring();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(pwrup_change_car)

}  // namespace game
