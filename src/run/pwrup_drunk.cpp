/*
 * Inverts the steering and covers the view with a tinted image and rectangle until sober_up() is
 * called. on_step fades and recolours both layers, and sober_up() sets `close` and starts the
 * timer that restores the steering and removes the object. Below quality 1 on_step returns at
 * once, so the white tint and the alphas stay as created.
 */
#include "run/pwrup_drunk.h"

#include "engine/kinds.h"
#include "run/player_car.h"
#include "run/powerups.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"

#include <algorithm>

namespace game {

void pwrup_drunk::on_create() {
  auto& world_ = world();
  depth = -3000;
  vquality = state(world_).vquality;
  w = world_.view_width();
  h = world_.view_height();
  step = 1.0 / engine::F;
  play_audio(world_, false, sound::siren, 80, false);
  if (player_car* pc = run_player(world_)) pc->inverted_controls = 1;
  alpha = alphar = 1;
  open = 1;
  close = 0;
  phase = 0;
  if (vquality >= 1) {
    color = rgb(255, 0, 0);
  } else {
    color = engine::c_white;
    alphar = 0.1;
  }
}

void pwrup_drunk::on_step() {
  if (vquality < 1) return;
  if (open) {
    if (alphar > 5 * step) alphar -= step;
    else open = 0;
  }
  // Closing waits for the opening fade to finish, so an early sober_up() shows no closing fade
  // until `open` is 0.
  if (!open && close) {
    if (alphar > 0) alphar -= step;
    alpha -= step;
  }
  // One step of the colour wheel; a phase hands over on the frame after its channel's end.
  int cr = color & 255, cg = (color >> 8) & 255, cb = (color >> 16) & 255;
  // A channel needs 17 frames from 0 to 255 in steps of 15 and one more to hand over, so six
  // phases of 18 frames make a full turn of 108.
  auto ramp = [&](int& channel, int to) {
    if (channel == to) {
      phase = (phase + 1) % 6;
      return;
    }
    channel = to > channel ? std::min(to, channel + 15) : std::max(to, channel - 15);
  };
  switch (phase) {
    case 0: ramp(cg, 255); break;
    case 1: ramp(cr, 0); break;
    case 2: ramp(cb, 255); break;
    case 3: ramp(cg, 0); break;
    case 4: ramp(cr, 255); break;
    default: ramp(cb, 0); break;
  }
  color = rgb(cr, cg, cb);
}

void pwrup_drunk::sober_up() {
  close = 1;
  set_timer(sober_timer, engine::seconds(1));
}

void pwrup_drunk::on_timer(int n) {
  if (n != sober_timer) return;
  if (player_car* pc = run_player(world())) pc->inverted_controls = 0;
  remove();
}

void pwrup_drunk::fields(engine::Fields& f) {
  pwrup_overlay::fields(f);
  f("open", open);
  f("close", close);
  f("step", step);
  f("phase", phase);
  f("color", color);
}

bool pwrup_drunk::call_handler(const std::string& name) {
  if (name != "sober_up") return false;
  sober_up();
  return true;
}

VELQUORA_REGISTER_KIND(pwrup_drunk)

}  // namespace game
