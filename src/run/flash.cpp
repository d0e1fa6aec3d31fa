/*
 * Blinks the lamps of service cars and trucks. The vehicle's type picks a layout of two phases,
 * and light_timer flips draw_lights, which selects the phase. From quality 2 up each flip also
 * throws flash particles, unless show_fixed_super_lights is set. Drawing reads the same phase, so
 * lamps and particles stay in step. The particle system and its types are made on first use and
 * belong to the vehicle, which destroys them in on_remove.
 */
#include "run/flash.h"

#include "run/particle_types.h"
#include "state/game.h"
#include "state/ids.h"

#include <algorithm>

namespace game {

namespace {

constexpr int light_timer_period = 24;  // 0.4 s

// The same lamp fills both lists, so its particles leave from where it is drawn.
lamp_phase one(lamp l) { return {{l}, 1, {l}, 1}; }
lamp_phase two(lamp l1, lamp l2) { return {{l1, l2}, 2, {l1, l2}, 2}; }

// type -> layout; types without lights have none.
const lamp_layout car_blue{one({-11, -20, lamp_blue}), one({-11, 20, lamp_blue})};
// Both phases draw two lamps but flash from one: the half-size lamp at dx 90 throws no particles.
const lamp_layout car_fire_chief{
    {{{-15, -20, lamp_red}, {90, -11, lamp_red, 0.5}}, 2, {{-15, -20, lamp_red}}, 1},
    {{{-15, 20, lamp_blue}, {90, 11, lamp_blue, 0.5}}, 2, {{-15, 20, lamp_blue}}, 1}};
const lamp_layout car_road_service{one({1, -16, lamp_orange}), one({1, 16, lamp_orange})};

const lamp_layout truck_ambulance{two({58, -22, lamp_blue}, {-102, 32, lamp_blue}),
                                  two({58, 22, lamp_blue}, {-102, -32, lamp_blue})};
const lamp_layout truck_fire_engine{two({54, -20, lamp_blue}, {-92, 20, lamp_blue}),
                                    two({54, 20, lamp_blue}, {-92, -20, lamp_blue})};
const lamp_layout truck_amber{one({54, -18, lamp_orange}), one({54, 18, lamp_orange})};
const lamp_layout truck_road_works{one({48, -22, lamp_orange}), one({48, 22, lamp_orange})};
// The riot van's second phase flashes from its rear although the lamp is in front.
const lamp_layout truck_riot{one({54, -20, lamp_blue}), {{{54, 20, lamp_blue}}, 1, {{-92, -20, lamp_blue}}, 1}};

}  // namespace

const lamp_layout* service_car_lamps(int type) {
  switch (type) {
    case 0:
    case 1: return &car_blue;
    case 2: return &car_fire_chief;
    case 3: return &car_road_service;
    default: return nullptr;
  }
}

const lamp_layout* service_truck_lamps(int type) {
  switch (type) {
    case 3: return &truck_ambulance;
    case 4: return &truck_fire_engine;
    case 5:
    case 6:
    case 7: return &truck_amber;
    case 8: return &truck_road_works;
    case 11: return &truck_riot;
    default: return nullptr;
  }
}

// Colours are packed with red lowest, then green times 256 and blue times 65536, so 255 is pure
// red and 65535 is red plus green.
int flash_colour_from(lamp_colour c) { return c == lamp_blue ? 16776960 : (c == lamp_red ? 255 : 65535); }
int flash_colour_to(lamp_colour c) { return c == lamp_blue ? 16711680 : (c == lamp_red ? 128 : 4235519); }
int glare_colour(lamp_colour c) { return c == lamp_blue ? 16711680 : (c == lamp_red ? 255 : 65535); }

void service_vehicle::on_create() {
  car_father::on_create();
  show_fixed_super_lights = 0;
  draw_lights = 0;
  // draw_lights starts at 0, so phase b shows for the first 0.1 s; after that each phase lasts
  // light_timer_period.
  set_timer(light_timer, engine::seconds(0.1));
}

const lamp_layout* service_vehicle::lamps() const {
  // Cars and trucks number their types separately: type 3 is the road service among cars but the
  // ambulance among trucks.
  return is_truck() ? service_truck_lamps(type) : service_car_lamps(type);
}

const lamp_phase* service_vehicle::current_phase() const {
  const lamp_layout* l = lamps();
  // A type without a layout gives null, which flash and draw_lamps both take as nothing to show.
  return l ? (draw_lights ? &l->a : &l->b) : nullptr;
}

int service_vehicle::flash_type(lamp_colour c) {
  // One particle type per colour serves all later flashes of that colour. The lamp_colour value is
  // the index, so a fourth colour would need a longer flash_types_.
  int& id = flash_types_[c];
  if (id >= 0) return id;
  engine::ParticleRow row = is_truck() ? particle_rows::service_truck_flash : particle_rows::service_car_flash;
  row.colors = {flash_colour_from(c), flash_colour_to(c)};
  id = world().particles().type_create(engine::particle_type(row, world().assets()));
  return id;
}

// The flashes travel with the vehicle, so they leave at its own speed.
void service_vehicle::flash() {
  const lamp_phase* phase = current_phase();
  if (!phase) return;
  auto& p = world().particles();
  // Made at the first flash, so a vehicle without lamps or on low quality never owns a system.
  if (flash_system_ < 0) flash_system_ = p.system_create(-5000);
  for (int k = 0; k < phase->flash_count; ++k) {
    const lamp& l = phase->flashes[k];
    const int t = flash_type(l.colour);
    engine::ParticleType* pt = p.type(t);
    // Set again for each flash because the vehicle's speed can change between two of them: at
    // hspeed -6 the particles get exactly 6.
    pt->speed_min = pt->speed_max = -hspeed();
    double wx, wy;
    // Layout positions ignore the tilt; offset turns them into the point in the world.
    offset(l.dx, l.dy, wx, wy);
    p.create(flash_system_, wx, wy, t, 1);
  }
}

void service_vehicle::on_timer(int n) {
  if (n == light_timer) {
    // The flip comes before flash, so the particles leave from the phase that is drawn next and
    // not from the one just ended.
    draw_lights = !draw_lights;
    set_timer(light_timer, light_timer_period);
    if (vquality >= 2 && !show_fixed_super_lights) flash();
    return;
  }
  car_father::on_timer(n);
}

void service_vehicle::hit() {
  // A vehicle that is already knocked out ignores further hits.
  if (!alive) return;
  car_father::hit();
  set_timer(light_timer, 0);
}

void service_vehicle::draw_lamps(engine::Canvas& c) const {
  const lamp_phase* phase = current_phase();
  // The same quality limit as for the flashes; a knocked-out vehicle shows no lamps at all.
  if (vquality < 2 || !alive || !phase) return;
  const engine::Sprite* light = world().assets().sprite("service_light");
  const engine::Sprite* glare = world().assets().sprite(particle_sprite::light_flash);
  for (int k = 0; k < phase->lamp_count; ++k) {
    const lamp& l = phase->lamps[k];
    double wx, wy;
    offset(l.dx, l.dy, wx, wy);
    if (light) c.sprite(*light, l.colour, wx, wy, l.scale, l.scale, image_angle);
    if (show_fixed_super_lights && glare) {
      // Additive blending is for the glare alone. Without the return to normal, the next lamp and
      // the brake and hazard lights would be drawn additively too.
      c.set_blend(engine::Blend::additive);
      c.sprite(*glare, 0, wx, wy, 2 * l.scale, 2 * l.scale, 0, glare_colour(l.colour));
      c.set_blend(engine::Blend::normal);
    }
  }
}

// Shadow, body, lamps, then the brake and hazard lights. Service cars borrow the shadow and the
// lights of the family saloon whose shape they share.
void service_vehicle::on_draw(engine::Canvas& c) {
  if (!sprite) return;
  const engine::Sprite* shared = is_truck() ? sprite : world().assets().sprite(10);
  // A truck's own sprite has the brake lights at image 1 and the hazard lights at 2; the borrowed
  // saloon sprite has them at 3 and 4.
  const int brake = is_truck() ? 1 : 3, hazard = is_truck() ? 2 : 4;
  if (vquality >= 1 && shared) c.sprite(*shared, 0, x + 4, y + 4, 1, 1, image_angle);
  c.sprite(*sprite, type, x, y, 1, 1, image_angle);
  draw_lamps(c);
  if (shared && brake_lights) c.sprite(*shared, brake, x, y, 1, 1, image_angle);
  if (shared && alarmlights) c.sprite(*shared, hazard, x, y, 1, 1, image_angle);
}

void service_vehicle::on_remove() {
  auto& p = world().particles();
  for (int& t : flash_types_) {
    if (t >= 0) p.type_destroy(t);
    t = -1;
  }
  if (flash_system_ >= 0) p.system_destroy(flash_system_);
  flash_system_ = -1;
  car_father::on_remove();
}

void service_vehicle::fields(engine::Fields& f) {
  car_father::fields(f);
  f("type", type);
  f("draw_lights", draw_lights);
}

}  // namespace game
