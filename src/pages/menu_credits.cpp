/*
 * Scrolls a logo and a block of text by a single value, movement, which is the logo's height on
 * the page; the text hangs 64 below it. The text is measured once on creation, and that height
 * decides when the scroll wraps round. The page's slide offset is added to everything drawn, so
 * the title bar and the text travel together.
 */
#include "pages/menu_credits.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {

constexpr double title_bar = 112;
constexpr int c_title_background = rgb(40, 48, 70);
constexpr int c_title_bar = rgb(58, 70, 100);
constexpr int c_separator = rgb(236, 168, 36);

// Measuring and drawing share this style; if they differed, the wrap point would no longer match
// the text's real end.
engine::TextStyle credits_style() {
  engine::TextStyle t = ui_text(28, engine::HAlign::center, engine::c_white, "text");
  t.valign = engine::VAlign::top;
  return t;
}

}  // namespace

void menu_credits::on_create() {
  menu_father::on_create();
  credits_text = strings(world(), text::credits_body);
  // With the 48 taken off, the wrap comes when the text's end is at 64 + 48 = 112, the title bar's
  // lower edge, so the jump is not seen.
  credits_text_height = world().canvas().text_height(credits_text, credits_style()) - 48;
  movement = world().view_height() / 2.0;
  stop = 1;
}

void menu_credits::on_step() {
  if (stop) return;
  movement -= 1;
  // The logo starts again 64 below the view's bottom edge.
  if (movement <= -credits_text_height) movement = world().view_height() + 64;
}

void menu_credits::on_touch_released(const engine::Touch& t) {
  if (disabled || leaving()) return;
  if (t.y > title_bar) stop = !stop;
}

void menu_credits::slide_out() {
  menu_father::slide_out();
  movement = 0.2 * world().view_height();
  set_timer(input_beneath, engine::seconds(0.45));
}

void menu_credits::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), o = offset;
  draw_page_frame(c);
  if (const auto* logo = w.assets().sprite("logo_velquora")) c.sprite(*logo, 0, W / 2, o + movement, 0.5, 0.5);
  c.text(credits_text, W / 2, o + movement + 64, credits_style());
  // The title bar goes over the text scrolling under it.
  c.rectangle(32, o, W - 32, o + title_bar, c_title_background, 1, false);
  c.rectangle(32, o + 24, W - 32, o + 96, c_title_bar, 1, false);
  c.text(title(), W / 2, o + 60, ui_text(48));
  c.rectangle(32, o + 96, W - 32, o + title_bar, c_separator, 1, false);
  c.rectangle(32, o + title_bar - 4, W - 32, o + title_bar, c_outline, 1, false);
}

std::string menu_credits::title() const { return strings(world(), text::credits); }

void menu_credits::fields(engine::Fields& f) {
  menu_father::fields(f);
  f("credits_text", credits_text);
  f("credits_text_height", credits_text_height);
  f("movement", movement);
  f("stop", stop);
}

VELQUORA_REGISTER_KIND(menu_credits)
VELQUORA_REGISTER_PAGE(menu_credits)

}  // namespace game
