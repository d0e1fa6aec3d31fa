/*
 * Raises the player car by growing its scale and moving its shadow, then sets it down again.
 * lift_off shuts off damage and the slots and starts the rise; on_step then adds or subtracts step
 * until land restores the car and unlocks the slots. A derived class changes step and rise in
 * between and must call land itself.
 */
#include "run/pwrup_lift.h"

#include "run/particle_types.h"
#include "run/powerups.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"

namespace game {

namespace {
constexpr double puff_half = 2;  // the emitter area is 4 x 4 px
}

void pwrup_lift::lift_off() {
  auto& w = world();
  // Kept for the whole lift, so land resets the shadow by the same quality that on_step moved it
  // with.
  vquality = state(w).vquality;
  player_car* pc = run_player(w);
  player_id = engine::Handle<engine::Instance>(pc);
  step_block = engine::seconds(0.5);
  step = 0.4 / step_block;
  rise = 1;
  disabled = 0;
  if (pc) pc->damageable = 0;
  set_slots_disabled(w, 1);
  if (vquality >= 1) {
    smoke_.create(w, effect_smoke_depth);
    smoke_type_ = smoke_.add_type(w, engine::particle_type(particle_rows::puff_smoke, w.assets(), state(w).speed));
    smoke_.emitter = w.particles().emitter_create(smoke_.system);
    w.particles().emitter_region(smoke_.system, smoke_.emitter, x - puff_half, x + puff_half, y - puff_half,
                                 y + puff_half, engine::EmitterShape::rectangle, engine::Distribution::linear);
    smoke_puff();
  }
  // The take-off frame lifts too, so each half second holds its full count of steps.
  on_step();
}

void pwrup_lift::land() {
  auto& w = world();
  if (auto* pc = dynamic_cast<player_car*>(player_id.get())) {
    pc->damageable = 1;
    if (vquality >= 1) {
      pc->shadow_offset_x = pc->shadow_offset_y = 0;
      // The car may have moved since lift_off placed the emitter.
      w.particles().emitter_region(smoke_.system, smoke_.emitter, pc->x - puff_half, pc->x + puff_half,
                                   pc->y - puff_half, pc->y + puff_half, engine::EmitterShape::rectangle,
                                   engine::Distribution::linear);
      smoke_puff();
    }
    // Set outright, since many small steps can leave the sum slightly off 1.
    pc->size = 1;
  }
  disabled = 1;
  set_slots_disabled(w, 0);
  set_timer(removal_timer, engine::seconds(1));
}

void pwrup_lift::smoke_puff() {
  if (!smoke_.exists() || vquality < 1) return;
  world().particles().emitter_burst(smoke_.system, smoke_.emitter, smoke_type_, vquality);
}

void pwrup_lift::on_remove() { smoke_.free(world()); }

void pwrup_lift::on_step() {
  if (disabled) return;
  auto* pc = dynamic_cast<player_car*>(player_id.get());
  if (!pc) return;
  const double d = rise ? step : -step;
  pc->size += d;
  if (vquality >= 1) {
    // A rise from 1 to 1.6 moves the shadow 60 across and 90 down, and the descent takes the same
    // back.
    pc->shadow_offset_x += d * 100;
    pc->shadow_offset_y += d * 150;
  }
}

void pwrup_lift::fields(engine::Fields& f) {
  visit(f, "player_id", player_id);
  f("step_block", step_block);
  f("step", step);
  f("rise", rise);
  f("disabled", disabled);
  f("vquality", vquality);
}

bool pwrup_lift::call_handler(const std::string& name) {
  if (name != "smoke_puff") return false;
  smoke_puff();
  return true;
}

}  // namespace game
