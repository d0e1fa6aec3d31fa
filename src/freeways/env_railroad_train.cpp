/*
 * Sends a train of one of two random types to the right and draws its wagons at fixed offsets from
 * its x.
 */
#include "freeways/env_railroad_train.h"

#include "engine/kinds.h"

namespace game {

namespace {
constexpr double freight_wagons[4] = {6, -462, -930, -1398};
constexpr double passenger_wagons[4] = {7, -505, -1017, -1529};
}  // namespace

void env_railroad_train::on_create() {
  env_father::on_create();
  type = world().random().irandom_range(0, 1);
  image_index = type;
  set_motion(speed_right, 0);
}

// At the view's width + 2050 the last passenger wagon, 1529 px behind, is 521 px past the right
// edge.
bool env_railroad_train::far_enough() const { return x > world().view_width() + 2050; }

void env_railroad_train::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  c.sprite(*sprite, type, x, y);
  // Without the wagon sprite the locomotive is drawn alone.
  if (const engine::Sprite* wagon = world().assets().sprite("env_railroad_train_wagon"))
    for (double dx : type == 1 ? freight_wagons : passenger_wagons) c.sprite(*wagon, type, x + dx, y);
}

void env_railroad_train::fields(engine::Fields& f) {
  env_father::fields(f);
  f("type", type);
}

VELQUORA_REGISTER_KIND(env_railroad_train)

}  // namespace game
