/*
 * Draws two black bars that meet in the middle, empties the road behind them and parts them again
 * before restarting the run scene. on_step changes fade_y and switches from close to open once;
 * on_draw_end paints both bars from that one height.
 */
#include "run/close_to_black.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "freeways/backgrounds.h"
#include "freeways/env_father.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "run/pwup.h"
#include "state/game.h"
#include "widgets/back_stack.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "widgets/ui_widget.h"

namespace game {

namespace {
template <class T>
void remove_all(engine::World& w) {
  for (auto* i : w.all<T>()) i->remove();
}
}  // namespace

void close_to_black::on_create() {
  auto& w = world();
  set_disabled<button, button_mini>(w, true);
  half_screen_y = w.view_height() / 2.0;
  fade_y = 2;
  close = 1;
  open = 0;
  depth = -1000000;
}

void close_to_black::on_step() {
  auto& w = world();
  auto& s = state(w);
  if (close) {
    // Growth is by a fifth per step: from 2 to a half height of 360 takes 29 steps. The test looks
    // one step ahead so the bars stop exactly at the middle.
    if (fade_y * 1.2 >= half_screen_y) {
      fade_y = half_screen_y;
      // The hook runs while the road's instances have not yet been removed.
      if (hooks(w).play_again_closed) hooks(w).play_again_closed(w);
      remove_all<player_car>(w);
      remove_all<pwup>(w);
      remove_all<env_father>(w);
      remove_all<car_father>(w);
      remove_all<back_stack>(w);
      w.layers()[static_cast<size_t>(lead_layer(w, s.background))].x = 0;
      s.speed = 10;
      run_layers(w);
      close = 0;
      open = 1;
    } else {
      fade_y *= 1.2;
    }
  } else if (open) {
    // Shrinking from 360 by a fifth each step, the bars fall below 5 after 20 steps.
    if (fade_y < 5) {
      remove();
      w.goto_scene("run_scene");
    } else {
      fade_y *= 0.8;
    }
  }
}

void close_to_black::on_draw_end(engine::Canvas& c) {
  if (!close && !open) return;
  const double W = world().view_width(), H = world().view_height();
  c.rectangle(0, 0, W, fade_y, engine::c_black, 1, false);
  c.rectangle(0, H - fade_y, W, H, engine::c_black, 1, false);
}

void close_to_black::fields(engine::Fields& f) {
  f("fade_y", fade_y);
  f("half_screen_y", half_screen_y);
  f("close", close);
  f("open", open);
}

VELQUORA_REGISTER_KIND(close_to_black)

}  // namespace game
