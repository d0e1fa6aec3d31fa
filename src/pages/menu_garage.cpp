/*
 * Copies the owned cars into parallel arrays at creation, draws them as a row of cards, and on a
 * tap makes one the active car. Index i means the same car in the cars_ arrays and in the state's
 * cars_owned, so their order must stay in step. A tap updates the state, then this page's
 * selected_car, which on_draw compares with the names to mark the card at the wheel.
 */
#include "pages/menu_garage.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "persistence/save_data.h"
#include "state/car_catalogue.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

namespace game {

void menu_garage::on_create() {
  menu_father::on_create();
  disabled = 1;
  offset_x = rest_offset_x;
  const auto& s = state(*this);
  ncar_owned = static_cast<int>(s.cars_owned.size());
  for (const auto& name : s.cars_owned) {
    // The page itself receives the stats, so its stat fields are cleared before each car;
    // otherwise values could carry over from the car before.
    reset_scratch();
    apply_car_stats(name, *this, car_stats_showroom);
    cars_name.push_back(name);
    cars_speed.push_back(max_speed);
    cars_pwrup.push_back(powerups);
    cars_health.push_back(car_health);
    cars_sprite.push_back(car_sprite);
  }
  reset_scratch();
  // The part of the row that does not fit the view; it is negative when the whole row fits.
  limit_x = 42 + ncar_owned * card_gap - world().view_width();
  selected_car = s.selected_car;
  cars_color = s.cars_color;
  // Cars without a stored paint get white, so on_draw can index cars_color for any owned car.
  cars_color.resize(s.cars_owned.size(), white);
  refresh_counts();
}

void menu_garage::card_tapped(int u) {
  auto& w = world();
  auto& s = state(w);
  const auto k = static_cast<size_t>(u);
  play_ui_sound(w, sound::press);
  s.selected_car = s.cars_owned[k];
  s.selected_color = k < s.cars_color.size() ? s.cars_color[k] : white;
  selected_car = s.selected_car;
  save_data(w).save_active_car(u);
}

void menu_garage::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height(), o = offset;
  draw_page_panel(w, c, {o, size_h, ""});
  for (int i = 0; i < ncar_owned; ++i) {
    const double xc = card_x(i);
    // Cards centred more than 140 px outside the view are skipped: in a 1280 px view, 1420 is
    // drawn and 1421 is not.
    if (xc + 140 < 0 || xc - 140 > W) continue;
    const auto k = static_cast<size_t>(i);
    draw_card_face(c, i, cars_name[k], cars_sprite[k], cars_color[k], cars_health[k], cars_speed[k], cars_pwrup[k]);
    const bool at_wheel = cars_name[k] == selected_car;
    draw_plate_face(w, c, at_wheel ? 2 : 0, xc, o + H - 155);
    auto label = ui_text(at_wheel ? 26 : 32, engine::HAlign::center, at_wheel ? c_outline : engine::c_white);
    label.line_height = 28;
    c.text(strings(w, at_wheel ? text::at_the_wheel : text::get_into), xc, o + H - 155, label);
  }
  draw_label_column(w, c, o);
  draw_frame_over(w, c, o, size_h, title());
  draw_status_row(w, c, o, shown_tokens());
  draw_stat_icon(w, c, 1, 128, o + 180, 1.4);
  draw_label_texts(c, false);
}

std::string menu_garage::title() const { return strings(world(), text::garage); }

void menu_garage::fields(engine::Fields& f) {
  card_row_page::fields(f);
  f("ncar_owned", ncar_owned);
  f("cars_name", cars_name);
  f("cars_speed", cars_speed);
  f("cars_pwrup", cars_pwrup);
  f("cars_health", cars_health);
  f("cars_sprite", cars_sprite);
  f("cars_color", cars_color);
  f("selected_car", selected_car);
}

VELQUORA_REGISTER_KIND(menu_garage)
VELQUORA_REGISTER_PAGE(menu_garage)

}  // namespace game
