/*
 * Drives one decorative car across the view. on_create picks a lane, a colour and a look, loads
 * the sprite and places the car just outside the left edge; on_step removes it once it is wholly
 * past the right one. Without a sprite it still moves but draws nothing.
 */
#include "run/mainmenu_cars.h"

#include "engine/kinds.h"
#include "state/car_catalogue.h"
#include "state/game.h"
#include "state/run_frame.h"

#include <string>

namespace game {

namespace {

// Higher quality, a wider choice of catalogue cars.
constexpr int highest_index[4] = {10, 20, 37, 37};

std::string car_name_at(const global_state& s, int index) {
  // An index past the end of the state's own list falls back to the catalogue: with 12 names,
  // index 15 comes from there.
  if (index < static_cast<int>(s.cars.size())) return s.cars[static_cast<size_t>(index)];
  return car_catalogue[static_cast<size_t>(index)].name;
}

}  // namespace

void mainmenu_cars::on_create() {
  auto& w = world();
  auto& r = w.random();
  const auto& s = state(w);
  vquality = s.vquality;
  y = lanes[r.irandom_range(0, 3)];
  const int red = r.irandom_range(0, 255), green = r.irandom_range(0, 255), blue = r.irandom_range(0, 255);
  // Red is the lowest byte: red 10, green 20 and blue 30 give 10 + 5120 + 1966080 = 1971210.
  color = red + 256 * green + 65536 * blue;

  look = catalogue_car;
  // One car in four draws again among all four looks, the catalogue car included, so each special
  // look comes up once in 16.
  if (vquality >= 3 && r.irandom_range(0, 3) == 3) look = r.irandom_range(0, 3);
  switch (look) {
    case bus:
      sprite = w.assets().sprite("bus");
      break;
    case semi_truck:
      sprite = w.assets().sprite("tir_truck");
      break;
    case service_car:
      sprite = w.assets().sprite("service_cars");
      service_type = r.irandom_range(0, 5);
      break;
    default: {
      // Clamped to 0..3 so that no quality value can index outside highest_index.
      const int q = vquality < 0 ? 0 : (vquality > 3 ? 3 : vquality);
      apply_car_stats(car_name_at(s, r.irandom_range(0, highest_index[q])), *this, car_stats_looks);
      sprite = w.assets().sprite(car_sprite);
      break;
    }
  }
  half_width = sprite ? sprite->width / 2.0 : 0;
  x = -half_width;
  set_hspeed(20);
}

void mainmenu_cars::on_step() {
  if (x > world().view_width() + half_width) remove();
}

void mainmenu_cars::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  const engine::Sprite& s = *sprite;
  auto frame = [&](const engine::Sprite& sp, int f, double fx, double fy, int tint) {
    // Images the sprite does not have are skipped, so a shorter sprite is still drawn from those
    // it has.
    if (f < sp.frame_count()) c.sprite(sp, f, fx, fy, 1, 1, 0, tint, image_alpha);
  };
  if (look == service_car) {
    // Service cars share the shadow of the plain saloon's sprite.
    if (vquality >= 1)
      if (const engine::Sprite* shadow = world().assets().sprite(10)) frame(*shadow, 0, x + 4, y + 4, engine::c_white);
    frame(s, service_type, x, y, engine::c_white);
    return;
  }
  if (vquality >= 1) frame(s, 0, x + 4, y + 4, engine::c_white);
  frame(s, 1, x, y, color);
  // The semi-truck has a second tinted image, which moves its untinted details from image 2 to 3.
  if (look == semi_truck) {
    frame(s, 2, x, y, color);
    frame(s, 3, x, y, engine::c_white);
  } else {
    frame(s, 2, x, y, engine::c_white);
  }
}

void mainmenu_cars::fields(engine::Fields& f) {
  f("vquality", vquality);
  f("look", look);
  f("car_sprite", car_sprite);
  f("color", color);
  f("service_type", service_type);
  f("half_width", half_width);
}

VELQUORA_REGISTER_KIND(mainmenu_cars)

}  // namespace game
