/*
 * Runs one power-up slot of a run: shows what it holds, follows a finger on it and either fires or
 * throws away the content on release. Touches tracked in on_step, number keys and pad buttons all
 * end in release_slot, which chooses by how far the icon was dragged left. Firing goes through
 * fire_by_type to one of three groups by type, then by pwr. From quality 1 up a used slot fades
 * out on a timer before empty_now clears it; at quality 0 it clears at once.
 */
#include "run/button_pwrup.h"

#include "engine/kinds.h"
#include "state/ids.h"
#include "state/powerup_catalogue.h"
#include "run/powerups.h"
#include "run/pwrup_shield_1.h"
#include "run/pwrup_shield_5.h"
#include "run/pwrup_shockwave.h"
#include "run/pwrup_byecars.h"
#include "run/pwrup_slow_1.h"
#include "run/pwrup_slow_5.h"
#include "run/pwrup_drunk.h"
#include "run/pwrup_change_car.h"
#include "run/pwrup_use_effect.h"
#include "run/pwrup_pinball.h"
#include "run/pwrup_jet.h"
#include "run/pwrup_rocket.h"
#include "run/pwrup_jump.h"
#include "run/pwrup_hover.h"
#include "run/pwup.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/run_frame.h"

#include <cmath>

namespace game {

namespace {
// Half the side of the square that takes touches and gets the dark and red overlays, so both match
// the slot.
constexpr double half_square = 48;
constexpr double discard_drag = 32;  // a drag to the left beyond this throws the power-up away
constexpr double discard_slide = 5;  // px per frame of the discard slide
}  // namespace

void button_pwrup::on_create() {
  auto& w = world();
  vquality = state(w).vquality;
  sprite = w.assets().sprite("pwrup_slot");
  image_index = 1;
  depth = -90000;
  empty = 1;
  pwr = type = predefined = disabled = 0;
  move = 0;
  device_active = device_current = movable = 0;
  saved_mouse_x = 0;
  // Fading out subtracts 2/F a frame, twice the 1/F that on_step adds when fading in, so it takes
  // half as long.
  alpha_step = 2.0 / engine::F;
  if (vquality == 0) {
    alpha = image_alpha = 1;
    animation = 0;
  } else {
    alpha = image_alpha = 0;
    animation = 1;
  }
}

// Leaves alpha and move alone: empty_now has already put them back to 1 and 0 for the next
// content.
void button_pwrup::fill(int id, int kind) {
  pwr = id;
  type = kind;
  empty = 0;
}

void button_pwrup::empty_now() {
  pwr = type = 0;
  empty = 1;
  move = 0;
  alpha = 1;
}

void button_pwrup::on_step() {
  const double fade_in = 1.0 / engine::F;
  if (animation == 1) {
    // The clamp lands both values on exactly 1, which release_slot needs for its alpha == 1 test.
    image_alpha = std::min(1.0, image_alpha + fade_in);
    alpha = std::min(1.0, alpha + fade_in);
    if (image_alpha >= 1 && alpha >= 1) animation = 0;
  } else if (animation == -1 && vquality >= 1) {
    image_alpha -= alpha_step;
    alpha = std::max(0.0, alpha - alpha_step);
    if (image_alpha <= 0) {
      remove();
      return;
    }
  }

  if (empty) return;
  const auto& input = world().input();
  // A press must begin inside the square, but from then on the finger is followed by its index, so
  // it may leave the square while dragging.
  if (!device_active) {
    for (int p = 0; p < engine::touch_points; ++p) {
      const engine::Touch& t = input.touch(p);
      if (t.pressed && t.x < touch_split && std::fabs(t.x - x) <= half_square && std::fabs(t.y - y) <= half_square) {
        device_active = 1;
        device_current = p;
        break;
      }
    }
  }
  if (!device_active) return;
  const engine::Touch& t = input.touch(device_current);
  finger_x = t.x;
  finger_y = t.y;
  // The start of the drag is taken once per press; release_slot clears movable so that the next
  // press takes a new one.
  if (!movable) {
    saved_mouse_x = finger_x;
    movable = 1;
  }
  // Only leftward travel counts. Pressed at 300 and now at 260 gives 40, beyond 32, so letting go
  // discards; a drag to the right gives 0 and still fires.
  move = std::max(0.0, saved_mouse_x - finger_x);
  // The !down test also ends the drag when the finger is gone without a release being seen this
  // frame.
  if (t.released || !t.down) {
    device_active = 0;
    release_slot();
  }
}

// Rank 1 is the lowest slot on the screen. Slots on their way out (animation -1) don't count, so
// the remaining ones close up, and at equal height the lower id comes first, so no two share a
// rank.
int button_pwrup::rank_from_bottom() const {
  int rank = 1;
  for (auto* other : world().all<button_pwrup>())
    if (other != this && other->animation != -1 && (other->y > y || (other->y == y && other->id() < id()))) ++rank;
  return rank;
}

// Imitates a finished drag for keys and pad. saved_mouse_x must not be 0 or release_slot ignores
// the call, and discard_drag + 1 just passes its strict comparison. A slot held by a finger is
// left to that finger.
void button_pwrup::key_release(bool discard) {
  if (empty || device_active) return;
  saved_mouse_x = x;
  move = discard ? discard_drag + 1 : 0;
  release_slot();
}

void button_pwrup::on_key_pressed(engine::Key k) {
  int slot = 0;
  switch (k) {
    case engine::Key::k1: slot = 1; break;
    case engine::Key::k2: slot = 2; break;
    case engine::Key::k3: slot = 3; break;
    case engine::Key::k4: slot = 4; break;
    default: return;
  }
  // Every slot hears the key, and only the one whose rank matches acts; with shift held it
  // discards instead of firing.
  if (slot == rank_from_bottom()) key_release(world().input().key_down(engine::Key::shift));
}

void button_pwrup::on_pad_pressed(engine::Pad p) {
  int slot = 0;
  switch (p) {
    case engine::Pad::x: slot = 1; break;
    case engine::Pad::y: slot = 2; break;
    case engine::Pad::leftshoulder: slot = 3; break;
    case engine::Pad::rightshoulder: slot = 4; break;
    // Throws away the preset power-up wherever its slot ranks, hence the return before the rank
    // test.
    case engine::Pad::back:
      if (predefined == 1) key_release(true);
      return;
    default: return;
  }
  if (slot == rank_from_bottom()) key_release(false);
}

void button_pwrup::release_slot() {
  // A saved_mouse_x of 0 means no drag is under way. Requiring full alpha turns away a slot that
  // is still fading in or already fading out.
  if (!empty && !disabled && saved_mouse_x != 0 && alpha == 1) {
    if (move > discard_drag) {
      // The preset mark and the purchase stay: only firing uses the bought power-up up.
      if (vquality >= 1) set_timer(discard_timer, 1);
      else empty_now();
    } else {
      play_audio(world(), false, sound::slot_fire, 70, false);
      // Must run before empty_now, which zeroes the pwr and type it chooses by.
      fire_by_type();
      if (vquality >= 1) set_timer(fire_timer, 1);
      else empty_now();
      if (predefined == 1) {
        predefined = 0;
        state(world()).selected_pwrup = 0;
      }
    }
  }
  saved_mouse_x = 0;
  movable = 0;
}

void button_pwrup::on_timer(int n) {
  if (n == discard_timer) move += discard_slide;
  if (n != discard_timer && n != fire_timer) return;
  // Each tick sets the same timer again until less than a step of alpha is left. A discard also
  // slides the icon 5 px further left per tick, while a fired one fades in place.
  if (alpha > alpha_step) {
    alpha -= alpha_step;
    set_timer(n, 1);
  } else {
    empty_now();
  }
}

void button_pwrup::fire_by_type() {
  switch (type) {
    case kind_protective: fire_protective(); break;
    case kind_attack: fire_attack(); break;
    case kind_gamble: fire_gamble(); break;
    default: break;
  }
}

void button_pwrup::fire_protective() {
  auto& w = world();
  auto& s = state(w);
  player_car* pc = run_player(w);
  if (!pc) return;
  const double px = pc->x, py = pc->y;
  // Shared by the three repairs: sound, count and effect come each time, but mend runs only below
  // full health.
  auto repair = [&](int sound, int number, auto&& mend) {
    play_audio(w, false, sound, 99, false);
    if (s.health < pc->max_health) mend();
    // Counted even at full health: the repair achievement counts uses.
    if (director* d = run_director(w)) d->count_repair();
    w.create<pwrup_use_effect>(px, py).pwr_number = number;
  };
  switch (pwr) {
    case powerup::repair_1: repair(sound::repair_1, powerup::repair_1, [&] { s.health += 1; }); break;
    case powerup::repair_2:
      // Adds 3 without passing the maximum: with a maximum of 10, health 8 lacks only 2 and
      // becomes 10, while 5 becomes 8.
      repair(sound::repair_2, powerup::repair_2, [&] { s.health = pc->max_health - s.health < 3 ? pc->max_health : s.health + 3; });
      break;
    case powerup::repair_full: repair(sound::repair_full, powerup::repair_full, [&] { s.health = pc->max_health; }); break;
    case powerup::shield_5: w.create<pwrup_shield_5>(px, py); break;
    case powerup::hover: w.create<pwrup_hover>(px, py); break;
    case powerup::jump: w.create<pwrup_jump>(px, py); break;
    case powerup::shield_1: w.create<pwrup_shield_1>(px, py); break;
    default: break;
  }
}

void button_pwrup::fire_attack() {
  auto& w = world();
  const bool sound_on = state(w).soundfx > 0;
  player_car* pc = run_player(w);
  if (!pc) return;
  const double px = pc->x, py = pc->y;
  switch (pwr) {
    case powerup::byecars: w.create<pwrup_byecars>(0, 0); break;
    case powerup::bus:
    case powerup::semi_truck: {
      auto& change = w.create<pwrup_change_car>(px, py);
      change.car = pwr == powerup::bus ? 1 : 2;
      change.transform();
      break;
    }
    case powerup::pinball: w.create<pwrup_pinball>(px + pc->half_width + 32, py); break;
    case powerup::jet: w.create<pwrup_jet>(-270, w.view_height() / 2.0); break;
    case powerup::rocket_homing: {
      auto& rocket = w.create<pwrup_rocket>(px, py);
      rocket.image_index = 1;
      rocket.target = engine::Handle<car_father>(w.farthest<car_father>(px, py));
      if (!rocket.target) rocket.target.reset();
      if (sound_on) rocket.launch_sound();
      break;
    }
    case powerup::rocket_straight: {
      auto& rocket = w.create<pwrup_rocket>(px, py);
      if (sound_on) rocket.launch_sound();
      break;
    }
    case powerup::rocket_triple:
      // A fan of three, 10 degrees to either side of straight ahead (350 is -10). Only the middle
      // one sounds, so the launch is heard once.
      for (double angle : {10.0, 0.0, 350.0}) {
        auto& rocket = w.create<pwrup_rocket>(px, py);
        rocket.set_direction(angle);
        rocket.image_angle = angle;
        if (angle == 0 && sound_on) rocket.launch_sound();
      }
      break;
    case powerup::shockwave: w.create<pwrup_shockwave>(px, py); break;
    default: break;
  }
}

void button_pwrup::fire_gamble() {
  auto& w = world();
  switch (pwr) {
    case powerup::slow_1: w.create<pwrup_slow_1>(0, 0); break;
    case powerup::drunk: w.create<pwrup_drunk>(0, 0); break;
    case powerup::slow_5: w.create<pwrup_slow_5>(0, 0); break;
    case powerup::random: random_powerup(); break;
    case powerup::slide: slide(); break;
    default: break;
  }
}

// The slow-downs and drunk driving only come up once the road is fast.
void button_pwrup::random_powerup() {
  auto& w = world();
  // The draw overwrites pwr and type, so fire_by_type runs the result and the icon shows it while
  // the slot fades out.
  pwr = w.random().irandom_range(powerup::repair_1, state(w).speed >= 15 ? powerup::slow_5 : powerup::shockwave);
  type = slot_kind(pwr);
  fire_by_type();
}

// The sound and the new pickup come even without a player car; only the spin reset and the slide
// timer need one.
void button_pwrup::slide() {
  auto& w = world();
  if (player_car* pc = run_player(w)) {
    pc->spin = 0;
    pc->set_timer(player_car::water_slide_timer, 1);
  }
  play_audio(w, false, sound::water_slide, 70, false);
  create_pickup(w);
}

void button_pwrup::on_draw_end(engine::Canvas& c) {
  const auto& assets = world().assets();
  const double whole = vquality >= 1 ? image_alpha : 1;
  if (const engine::Sprite* post = assets.sprite("hud_post"))
    c.sprite(*post, 0, x - 64, y, 1, 1, 90, engine::c_white, image_alpha);
  else
    c.rectangle(x - 80, y - 4, x - 48, y + 4, rgb(64, 64, 64), image_alpha, false);
  if (sprite && sprite->frame_count() > 1) c.sprite(*sprite, 1, x, y, 1, 1, 0, engine::c_white, whole);
  if (empty) return;
  // The icon's opacity is its own alpha times the slot's, so it can fade alone after use or
  // together with the slot.
  draw_powerup_icon(c, assets, pwr, type, x - move, y, 1, alpha * whole);
  if (disabled) c.rectangle(x - half_square, y - half_square, x + half_square, y + half_square, engine::c_black, 0.5 * whole, false);
  // Same threshold as release_slot: red means that letting go now discards.
  if (move > discard_drag)
    c.rectangle(x - move - half_square, y - half_square, x - move + half_square, y + half_square, rgb(255, 0, 0),
                0.5 * whole, false);
}

void button_pwrup::fields(engine::Fields& f) {
  f("empty", empty);
  f("pwr", pwr);
  f("type", type);
  f("predefined", predefined);
  f("disabled", disabled);
  f("alpha", alpha);
  f("move", move);
  f("animation", animation);
  f("device_active", device_active);
  f("device_current", device_current);
  f("finger_x", finger_x);
  f("finger_y", finger_y);
  f("saved_mouse_x", saved_mouse_x);
  f("movable", movable);
  f("alpha_step", alpha_step);
  f("vquality", vquality);
}

// The fire handlers called by name run the effect of the current pwr directly, without
// release_slot's checks and without emptying the slot. An unknown name returns false.
bool button_pwrup::call_handler(const std::string& name) {
  if (name == "fire_protective") fire_protective();
  else if (name == "fire_attack") fire_attack();
  else if (name == "fire_gamble") fire_gamble();
  else if (name == "release_slot") release_slot();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(button_pwrup)

}  // namespace game
