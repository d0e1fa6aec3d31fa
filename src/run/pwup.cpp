/*
 * Drops a random power-up onto the road, moves it left at road speed and gives it to the player
 * car on contact. `shadow_alphasize` paces the drop: the shadow grows from 0 to 1, the icon flies
 * in during the second half, and at 1 `run` is set and the movement starts. Collecting sets `hit`,
 * applies an instant power or fills an empty slot, and hides the instance until a timer removes
 * it. The point x, y is the place on the ground; icon_y serves the drawing alone.
 */
#include "run/pwup.h"

#include "engine/kinds.h"
#include "run/button_pwrup.h"
#include "run/effect_particles.h"
#include "run/particle_types.h"
#include "state/ids.h"
#include "state/powerup_catalogue.h"
#include "run/powerups.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"

#include <cmath>

namespace game {

namespace {
constexpr double drop_x = 1110;
constexpr double icon_margin = 128;
// Frame sums of 1 / 120 miss 0.5 and 1 by a hair.
constexpr double slack = 1e-9;
}  // namespace

void draw_powerup_icon(engine::Canvas& c, const engine::Assets& assets, int id, int kind, double x, double y,
                       double scale, double alpha) {
  const engine::Sprite* icons = assets.sprite("pwrup_icons");
  if (!icons) return;
  // The order is the stacking: the kind's frame at the bottom, then frame 0, then the power-up's
  // own picture. Frames outside the sheet are skipped.
  for (int frame : {kind, 0, id})
    if (frame >= 0 && frame < icons->frame_count()) c.sprite(*icons, frame, x, y, scale, scale, 0, engine::c_white, alpha);
}

void pwup::on_create() {
  auto& w = world();
  auto& s = state(w);
  vquality = s.vquality;
  // The mask is the icon's disc at the ground point: collection is tested there.
  sprite = w.assets().sprite("pwrup_icons");
  image_index = 1;
  depth = effect_depth;

  x = drop_x;
  y = w.random().irandom_range(128, 512);
  gspeed = s.speed;

  // Landing points from 320 down are entered from below the view, the others from above. For y =
  // 200 the icon starts at -128 and has 328 to cover in engine::F steps.
  if (y >= 320) {
    side_up = 0;
    icon_y = w.view_height() + icon_margin;
    icon_step = (icon_y - y) / engine::F;
  } else {
    side_up = 1;
    icon_y = -icon_margin;
    icon_step = (y + icon_margin) / engine::F;
  }
  icon_size = 2;
  // The icon shrinks from 2 to 0.8 over the same engine::F steps.
  icon_size_step = 1.2 / engine::F;
  shadow_alphasize = 0;
  shadow_step = 1.0 / (2.0 * engine::F);

  int id = w.random().irandom_range(first_powerup, last_powerup);
  // The order matters: the health rule may change the drawn id, the speed rule works on that
  // result, and the kind is picked for the final id. Without a player car the health rule is
  // passed over.
  if (const player_car* pc = run_player(w)) id = pickup_fix_health(id, pc->max_health);
  power_up = pickup_fix_speed(id, gspeed);
  type = pickup_kind(power_up, w.random());
  hit = run = 0;
}

void pwup::on_remove() {
  auto& p = world().particles();
  if (system_ >= 0) p.system_destroy(system_);
  for (int t : {star_type_, flash_type_})
    if (t >= 0) p.type_destroy(t);
  // -1 marks what does not exist, so nothing is destroyed twice and burst would create it afresh.
  system_ = star_type_ = flash_type_ = -1;
}

void pwup::on_step() {
  auto& w = world();
  if (shadow_alphasize < 1) {
    shadow_alphasize += shadow_step;
    // Set to exactly 1, since the landing test below has no slack of its own.
    if (shadow_alphasize > 1 - slack) shadow_alphasize = 1;
  }
  // After n steps the shadow stands at n / (2 * engine::F), so the icon moves from step engine::F
  // up to the one before landing: engine::F moves, just what icon_step was divided by.
  if (shadow_alphasize >= 0.5 - slack && shadow_alphasize < 1) {
    icon_y += side_up ? icon_step : -icon_step;
    icon_size -= icon_size_step;
  }
  if (shadow_alphasize >= 1 && run == 0) {
    // Puts the icon exactly on the ground point, dropping the rounding error of the summed steps.
    icon_y = y;
    if (vquality >= 1) w.particles().effect(engine::Particles::Effect::smoke, x, y, false, rgb(128, 128, 128), true);
    // Takes the road speed at landing, which may differ from the one stored in gspeed at creation.
    set_hspeed(-state(w).speed);
    run = 1;
  }
  // A collected pick-up is left to its removal timer, even when it has moved off the road.
  if (!hit && x < -icon_margin) remove();
}

void pwup::on_timer(int n) {
  if (n == removal_timer) remove();
}

bool pwup::collides_with(const engine::Instance& other) const { return dynamic_cast<const player_car*>(&other); }

void pwup::on_collision(engine::Instance& other) {
  const auto& pc = static_cast<const player_car&>(other);
  // `hit` makes a contact that lasts several steps count once.
  if (hit == 0 && pc.size == 1 && !pc.game_over) collect();
}

void pwup::collect() {
  auto& w = world();
  hit = 1;
  play_audio(w, false, sound::pickup, 70, false);
  if (director* d = run_director(w)) {
    d->powerups_timer = d->play_time;
    d->powerups_timer_level = 0;
  }
  if (vquality >= 1) burst();
  if (type == kind_instant) {
    apply_instant();
  } else {
    // Creation order is the lowest slot first.
    for (button_pwrup* slot : w.all<button_pwrup>())
      if (slot->empty) {
        // The break keeps it to one slot. With no slot empty nothing is filled, yet the pick-up is
        // used up.
        slot->fill(power_up, type);
        break;
      }
  }
  visible = false;
  // The wait lets the burst play out, because on_remove destroys its particle system.
  set_timer(removal_timer, engine::seconds(1.5));
}

void pwup::apply_instant() {
  auto& w = world();
  auto& s = state(w);
  auto bonus = [&](double share, int sound) {
    play_audio(w, false, sound, 99, false);
    // The share is rounded to whole points: 1% of 1260 is 12.6 and adds 13, while 1% of 40 adds
    // nothing.
    const int b = static_cast<int>(std::lround(s.score * share));
    s.score += b;
    s.score_bonus += b;
  };
  const player_car* pc = run_player(w);
  // Without a player car the current health counts as the maximum, so a repair plays its sound and
  // changes nothing.
  const int max_health = pc ? pc->max_health : s.health;
  auto repair = [&](int sound, int points) {
    play_audio(w, false, sound, 99, false);
    if (s.health >= max_health) return;
    // Repairs stop at the maximum: with a maximum of 5 and 2 points, health 3 becomes 5 and health
    // 2 becomes 4, while health 4 gains just 1.
    s.health = max_health - s.health < points + 1 ? max_health : s.health + points;
    if (director* d = run_director(w)) d->count_repair();
  };
  switch (power_up) {
    case powerup::score_1: bonus(0.01, sound::score_bonus_1); break;
    case powerup::score_2: bonus(0.02, sound::score_bonus_2); break;
    case powerup::score_5: bonus(0.05, sound::tokens_gained); break;
    case powerup::repair_1: repair(sound::repair_1, 1); break;
    case powerup::repair_2: repair(sound::repair_2, 2); break;
    default: break;
  }
}

void pwup::burst() {
  auto& w = world();
  auto& p = w.particles();
  // System and particle types are made on first use and kept, so a repeated burst reuses them.
  if (system_ < 0) system_ = p.system_create(effect_depth - 1);
  const burst_colours colours = kind_burst_colours(type);
  if (star_type_ < 0) {
    engine::ParticleRow star = particle_rows::pickup_star;
    star.colors = {colours.from, colours.to};
    star_type_ = p.type_create(engine::particle_type(star, w.assets()));
  }
  if (flash_type_ < 0)
    flash_type_ = p.type_create(engine::particle_type(particle_rows::pickup_flash, w.assets(), state(w).speed - 1));
  const int emitter = p.emitter_create(system_);
  p.emitter_region(system_, emitter, x - 16, x + 16, y - 32, y + 32, engine::EmitterShape::ellipse,
                   engine::Distribution::linear);
  const int stars = vquality >= 3 ? 16 : (vquality == 2 ? 8 : 4);
  p.emitter_burst(system_, emitter, star_type_, stars);
  p.create(system_, x, y, flash_type_, 1);
}

void pwup::on_draw_end(engine::Canvas& c) {
  if (hit) return;
  const auto& assets = world().assets();
  // At quality 0 the shadow is drawn during the drop, where it marks the landing point, and left
  // out once the pick-up moves.
  if (vquality >= 1 || run == 0)
    if (const engine::Sprite* shadow = assets.sprite("pickup_shadow"))
      c.sprite(*shadow, 0, x, y, shadow_alphasize, shadow_alphasize, 0, engine::c_white, shadow_alphasize);
  draw_powerup_icon(c, assets, power_up, type, x, icon_y, icon_size, 1);
}

void pwup::fields(engine::Fields& f) {
  f("power_up", power_up);
  f("type", type);
  f("hit", hit);
  f("run", run);
  f("gspeed", gspeed);
  f("vquality", vquality);
  f("side_up", side_up);
  f("icon_y", icon_y);
  f("icon_step", icon_step);
  f("icon_size", icon_size);
  f("icon_size_step", icon_size_step);
  f("shadow_alphasize", shadow_alphasize);
  f("shadow_step", shadow_step);
}

bool pwup::call_handler(const std::string& name) {
  // Called by name, apply_instant gives the power without marking the pick-up collected; collect
  // goes through the whole sequence. An unknown name returns false.
  if (name == "apply_instant") apply_instant();
  else if (name == "collect") collect();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(pwup)

}  // namespace game
