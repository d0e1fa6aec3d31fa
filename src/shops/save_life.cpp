/*
 * Shows a timed offer to buy a second life and carries out the purchase. While can_buy is 1, a tap
 * on the sign reaches buy, which takes the tokens, restores health, revives the car and removes
 * the sign. When the timer fires it clears can_buy, and on_step then fades the sign and removes
 * it.
 */
#include "shops/save_life.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "progression/achievements.h"
#include "run/player_car.h"
#include "shops/wallet.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr int achievement_dead_or_alive = 8;
constexpr double sign_w = 300, sign_h = 150;
}  // namespace

void save_life::on_create() {
  auto& w = world();
  vquality = state(w).vquality;
  x = w.view_width() / 2.0;
  y = w.view_height() * 0.35;
  depth = -6000;
  shadow_size = 3;
  shadow_step = 1.0 / engine::F;
  set_timer(offer_timer, engine::seconds(4.5));
}

void save_life::on_timer(int n) {
  if (n != offer_timer) return;
  can_buy = 0;
  if (vquality == 0) remove();
}

void save_life::on_step() {
  shadow_size += shadow_step;
  // The size swings between 3 and 4, one unit per engine::F steps. Clamping to the exact limit
  // before turning round makes the next step land inside the range, so an overshoot can't flip the
  // direction twice.
  if (shadow_size >= 4 || shadow_size <= 3) {
    shadow_size = std::clamp(shadow_size, 3.0, 4.0);
    shadow_step = -shadow_step;
  }
  if (!can_buy) {
    alpha -= 1.0 / engine::seconds(0.5);
    if (alpha <= 0) remove();
  }
}

bool save_life::on_sign(double px, double py) const {
  return std::fabs(px - x) <= sign_w / 2 && std::fabs(py - y) <= sign_h / 2;
}

void save_life::on_touch_released(const engine::Touch& t) {
  // Both ends of the touch must be on the sign, so a finger that slides onto it or off it buys
  // nothing.
  if (on_sign(t.press_x, t.press_y) && on_sign(t.x, t.y)) buy();
}

void save_life::buy() {
  // Refuses taps during the fade, and a second call after remove, which would otherwise charge
  // twice.
  if (!can_buy || removed()) return;
  auto& w = world();
  auto& s = state(w);
  // Needed because change_tokens stops at 0: without this check, a balance of 400 would buy the
  // 1000-token life.
  if (s.tokens < save_life_price) return;
  change_tokens(w, save_life_price, false);
  play_audio(w, false, sound::repair_1, 99, false);
  s.health = 1;
  // Payment and health don't depend on a car being found; only the revival and its effect do.
  if (auto* car = w.first<player_car>()) {
    car->revive();
    w.create_kind("pwrup_use_effect", car->x, car->y);
  }
  unlock_achievement_once(w, achievement_dead_or_alive);
  remove();
}

void save_life::on_draw(engine::Canvas& c) {
  auto& w = world();
  const engine::Sprite* art = w.assets().sprite("save_life");
  // The pulsing shadow under the sign.
  const double sh = 24 * shadow_size;
  c.rectangle(x - sign_w / 2 - sh / 4 + 8, y - sign_h / 2 + 8, x + sign_w / 2 + sh / 4 + 8,
              y + sign_h / 2 + sh / 4 + 8, engine::c_black, 0.35 * alpha, false);
  draw_post(c, x, y - sign_h / 2, y - sign_h / 2);
  if (art) {
    c.sprite(*art, 0, x, y, 1, 1, 0, engine::c_white, alpha);
    return;
  }
  draw_plate(c, x, y, sign_w, sign_h, rgb(210, 50, 60), alpha);
  // A heart with a plus: a second life, and its price below.
  c.circle(x - 16, y - 30, 18, engine::c_white, alpha, false);
  c.circle(x + 16, y - 30, 18, engine::c_white, alpha, false);
  const engine::Point tip[4] = {{x - 33, y - 24}, {x + 33, y - 24}, {x + 2, y + 10}, {x - 2, y + 10}};
  c.quad(tip, engine::c_white, alpha);
  c.rectangle(x - 4, y - 40, x + 4, y - 14, rgb(210, 50, 60), alpha, false);
  c.rectangle(x - 13, y - 31, x + 13, y - 23, rgb(210, 50, 60), alpha, false);
  draw_token_icon(c, x - 56, y + 40, 18);
  engine::TextStyle st = ui_text(40);
  st.alpha = alpha;
  c.text(std::to_string(save_life_price), x + 16, y + 40, st);
}

void save_life::fields(engine::Fields& f) {
  f("can_buy", can_buy);
  f("shadow_size", shadow_size);
  f("alpha", alpha);
  f("vquality", vquality);
}

bool save_life::call_handler(const std::string& name) {
  if (name != "buy") return false;
  // Runs the same checks as a tap; true means the name was known, not that a purchase went
  // through.
  buy();
  return true;
}

VELQUORA_REGISTER_KIND(save_life)

}  // namespace game
