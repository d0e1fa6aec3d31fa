/*
 * Shows one power-up with its price and, on a press, copies its description, price and identity
 * into the store page. The button buys nothing itself: the page holds the selection.
 */
#include "pages/button_buy_pwrup.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "pages/menu_shop_pwrups.h"
#include "progression/achievements.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

namespace game {

void button_buy_pwrup::on_create() {
  hit_width = 96;
  hit_height = 96;
}

void button_buy_pwrup::on_step() {
  // The price is looked up on the first step, not in on_create, so pwr can be set in between.
  if (created) return;
  created = 1;
  if (const auto* item = find_store_item(pwr)) text = std::to_string(item->price);
}

void button_buy_pwrup::press() {
  if (disabled) return;
  select();
}

void button_buy_pwrup::select() {
  auto* page = homepage_id.get();
  const auto* item = find_store_item(pwr);
  // Without a page or a catalogue entry the old selection stays whole.
  if (!page || !item) return;
  page->show_description = strings(world(), item->text);
  page->selected_price = item->price;
  page->selected_pwrup = pwr;
  page->selected_type = type;
}

void button_buy_pwrup::on_draw(engine::Canvas& c) {
  auto& w = world();
  draw_pwrup_icon(w, c, pwr, type, x, y, 1);
  c.text(text, x - 8, y + 70, ui_text(24));
  // The icon moves 6.5 px per character: a three-digit price puts it at x + 37.5.
  draw_stat_icon(w, c, 0, x + 18 + 6.5 * static_cast<double>(text.size()), y + 70, 0.35);
}

void button_buy_pwrup::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("pwr", pwr);
  f("type", type);
  f("text", text);
  engine::visit(f, "homepage_id", homepage_id);
  f("created", created);
}

bool button_buy_pwrup::call_handler(const std::string& name) {
  if (name == "u2" || name == "u3" || name == "u4" || name == "select") select();
  else if (name == "press") press();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(button_buy_pwrup)

}  // namespace game
