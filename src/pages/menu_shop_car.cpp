/*
 * Builds the car dealership from parallel vectors with one slot per car, so index i means the same
 * car in all of them and in the row of cards. on_create fills them once from the catalogue names,
 * and refresh_ownership later rereads only which cars are owned. Drawing and taps both work from
 * these copies. A tap ends in a message box that carries the car in its payload; neither the
 * purchase nor the change of car is made here.
 */
#include "pages/menu_shop_car.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/car_catalogue.h"
#include "pages/purchase.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

namespace game {

void menu_shop_car::on_create() {
  menu_father::on_create();
  auto& w = world();
  add_tokens_button();
  const auto& s = state(w);
  // The catalogue list as the state holds it; the built-in order when it was never filled.
  std::vector<std::string> names(s.cars.begin(), s.cars.end());
  if (names.empty())
    for (const auto& row : car_catalogue) names.emplace_back(row.name);
  cars = static_cast<int>(names.size());
  for (const auto& name : names) {
    // apply_car_stats writes into this page's own scratch fields, which are then copied into the
    // vectors. Clearing them first keeps one car's values from carrying over to the next.
    reset_scratch();
    apply_car_stats(name, *this, car_stats_showroom);
    cars_name.push_back(name);
    cars_price.push_back(car_price);
    cars_speed.push_back(max_speed);
    cars_pwrup.push_back(powerups);
    cars_health.push_back(car_health);
    cars_sprite.push_back(car_sprite);
    cars_new.push_back(car_new);
    // 0 means the car is owned and any other value that it is still to buy; card_tapped and
    // on_draw both rely on this.
    cars_tobuy.push_back(check_car_own(w, name));
  }
  reset_scratch();
  total_space_x = cars * card_gap;
  // How far the row overhangs the view, plus 42: with total_space_x 3000 in a 1280 view this is 42
  // + 3000 - 1280 = 1762.
  limit_x = 42 + total_space_x - w.view_width();
  offset_x = rest_offset_x;
  refresh_counts();
  disabled = 1;
}

void menu_shop_car::refresh_ownership() {
  for (int i = 0; i < cars; ++i) cars_tobuy[static_cast<size_t>(i)] = check_car_own(world(), cars_name[static_cast<size_t>(i)]);
  refresh_counts();
}

void menu_shop_car::card_tapped(int i) {
  auto& w = world();
  const auto& s = state(w);
  const auto k = static_cast<size_t>(i);
  const std::string& name = cars_name[k];
  if (cars_tobuy[k] == 0) {
    play_ui_sound(w, sound::back);
    open_question(w, strings(w, text::car_owned_lead) + name + "'#" + strings(w, text::drive_it_now), msg_button::drive_owned_car, [&](msg_box& box) {
      box.payload.car = name;
      box.payload.g = 0;
      // g is the car's place in cars_owned: with three cars owned and the last of them tapped, it
      // becomes 2. It stays 0 when the name is not found.
      for (size_t n = 0; n < s.cars_owned.size(); ++n)
        if (s.cars_owned[n] == name) {
          box.payload.g = static_cast<int>(n);
          break;
        }
    });
  } else {
    // The lambda captures k by reference, so it may only run while this call is still active; the
    // box must take its values then.
    offer_purchase(w, strings(w, text::unlock_car_lead) + name + strings(w, text::unlock_car_price), cars_price[k], msg_button::buy_car, [&](msg_box& box) {
      box.payload.car = name;
      box.payload.price = cars_price[k];
    });
  }
}

void menu_shop_car::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height(), o = offset;
  draw_page_panel(w, c, {o, size_h, ""});
  const auto style = ui_text(28);
  for (int i = 0; i < cars; ++i) {
    // The test below allows 140 px each side of this centre. In a 1280 view a card at 1400 is
    // still drawn, as 1400 - 140 = 1260, while one at 1430 is skipped.
    const double xc = card_x(i);
    // Cards wholly outside the view cost nothing to skip.
    if (xc + 140 < 0 || xc - 140 > W) continue;
    const auto k = static_cast<size_t>(i);
    draw_card_face(c, i, cars_name[k], cars_sprite[k], car_color, cars_health[k], cars_speed[k], cars_pwrup[k]);
    if (cars_new[k]) {
      if (const auto* badge = ui_art(w, "badge_new")) c.sprite(*badge, 0, xc - 96, o + 248);
      else draw_plate(c, xc - 96, o + 248, 80, 36, rgb(220, 50, 50));
    }
    const bool tobuy = cars_tobuy[k] != 0;
    draw_plate_face(w, c, tobuy ? 0 : 1, xc, o + H - 155);
    const std::string label = strings(w, tobuy ? text::unlock : text::owned);
    c.text(label, xc, o + H - 155, fitted(c, label, ui_text(32), 180));
    c.text(std::to_string(cars_price[k]), xc - 32, o + 480, style);
    draw_stat_icon(w, c, 0, xc + 50, o + 480, 0.5);
  }
  // The label column and the frame come after the cards so that they cover any card dragged under
  // them; the label texts follow later still to stay on top.
  draw_label_column(w, c, o);
  draw_frame_over(w, c, o, size_h, title());
  draw_status_row(w, c, o, shown_tokens());
  if (const auto* emblem = ui_art(w, "button_shop_game")) c.sprite(*emblem, 0, 128, o + 180, 0.6, 0.6);
  draw_label_texts(c, true);
  if (const auto* badge = ui_art(w, "badge_new")) c.sprite(*badge, 0, 64, o + H - 112, 0.6, 0.6);
  c.text(strings(w, text::new_car), 96, o + H - 112, ui_text(28, engine::HAlign::left));
}

std::string menu_shop_car::title() const { return strings(world(), text::car_dealership); }

void menu_shop_car::fields(engine::Fields& f) {
  card_row_page::fields(f);
  f("cars", cars);
  f("cars_name", cars_name);
  f("cars_price", cars_price);
  f("cars_speed", cars_speed);
  f("cars_pwrup", cars_pwrup);
  f("cars_health", cars_health);
  f("cars_sprite", cars_sprite);
  f("cars_new", cars_new);
  f("cars_tobuy", cars_tobuy);
  f("total_space_x", total_space_x);
  f("car_color", car_color);
}

bool menu_shop_car::call_handler(const std::string& name) {
  // "u0" and "u1" are second names for the same two handlers; any other name is passed on to
  // menu_father.
  if (name == "refresh_ownership" || name == "u0") refresh_ownership();
  else if (name == "refresh_counts" || name == "u1") refresh_counts();
  else return menu_father::call_handler(name);
  return true;
}

VELQUORA_REGISTER_KIND(menu_shop_car)
VELQUORA_REGISTER_PAGE(menu_shop_car)

}  // namespace game
