/*
 * Holds the behaviour shop pages share and the drawing helpers they build their art from.
 * refresh_counts copies balance, slot and car counts out of the game state, and shown_tokens
 * chooses between that copy and the live value. on_timer and slide_out wrap the menu_father
 * versions to handle the tokens button, input beneath the page and the header. The drawing
 * functions keep no state and fall back to plain shapes when an image is missing.
 */
#include "pages/shop_page.h"

#include "engine/world.h"
#include "state/powerup_catalogue.h"
#include "state/game.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

#include <string>

namespace game {

void shop_page::add_tokens_button() {
  auto& w = world();
  auto& b = w.create<button_med_buy_tokens>(w.view_width() - 128, offset + 59);
  tokens_button = &b;
  // The rest height 59 matches the offset + 59 used at creation, and the function keeps the button
  // 128 from the right edge at any width.
  add_object(b, 59, [](double W) { return W - 128; });
}

// Takes a snapshot, so it has to be called again after a purchase for pages that do not show the
// live balance.
void shop_page::refresh_counts() {
  const auto& s = state(*this);
  pwrup_owned = s.selected_pwrup;
  counted_tokens_ = s.tokens;
  tokens_owned = std::to_string(s.tokens);
  cars_owned = std::to_string(s.cars_owned.size());
  cars_total = std::to_string(s.cars.size());
}

int shop_page::shown_tokens() const { return live_balance() ? state(*this).tokens : counted_tokens_; }

// Outside the run scene's rules this is simply false: menu_scene never counts a page as in front.
// Elsewhere pages that are already leaving are ignored, so two closing pages do not block each
// other.
bool another_page_in_front(engine::World& w, const engine::Instance& leaving) {
  if (w.scene() == "menu_scene") return false;
  for (auto* p : w.all<menu_father>())
    if (p != &leaving && !p->leaving()) return true;
  return false;
}

void shop_page::on_timer(int n) {
  // The second switch gives input back to what lies beneath; not while a page we led to is
  // in front of it.
  if (n == input_beneath && disable_buttons == 0 && another_page_in_front(world(), *this)) return;
  if (n == settle && !leaving()) {
    // The button is enabled before the base class handles the tick and resumed after it. The
    // handle is fetched afresh each time, and is empty on pages that never called
    // add_tokens_button.
    if (auto* b = tokens_button.get()) b->disabled = 0;
    menu_father::on_timer(n);
    if (auto* b = tokens_button.get()) b->resume();
    return;
  }
  menu_father::on_timer(n);
}

void shop_page::slide_out() {
  // A repeated call does nothing, so the header is refreshed once per departure. The base class
  // starts the slide before the host is asked.
  if (leaving()) return;
  menu_father::slide_out();
  if (refreshes_header())
    if (auto* host = find_host(world())) host->refresh_player();
}

void shop_page::fields(engine::Fields& f) {
  menu_father::fields(f);
  f("tokens_owned", tokens_owned);
  f("cars_owned", cars_owned);
  f("cars_total", cars_total);
  f("pwrup_owned", pwrup_owned);
  engine::visit(f, "tokens_button", tokens_button);
}

// Art.

namespace {
constexpr int plate_fill[3] = {rgb(52, 168, 84), rgb(48, 112, 208), rgb(244, 232, 200)};
}

// Faces 0, 1 and 2 are green, blue and cream in the fallback; a face outside that range is drawn
// there as green.
void draw_plate_face(engine::World& w, engine::Canvas& c, int face, double x, double y, double alpha) {
  if (const auto* plate = ui_art(w, "plate"); plate && face < plate->frame_count())
    c.sprite(*plate, face, x, y, 1, 1, 0, engine::c_white, alpha);
  else
    draw_plate(c, x, y, 226, 96, plate_fill[face < 0 || face > 2 ? 0 : face], alpha);
}

// Icon 0 is the token and keeps a recognisable shape without its image; other icons become a grey
// circle.
void draw_stat_icon(engine::World& w, engine::Canvas& c, int icon, double x, double y, double scale) {
  if (const auto* stats = ui_art(w, "icons_stat"); stats && icon < stats->frame_count())
    c.sprite(*stats, icon, x, y, scale, scale);
  else if (icon == 0)
    draw_token_icon(c, x, y, 28 * scale);
  else
    c.circle(x, y, 26 * scale, c_grey, 1, false);
}

void draw_car_picture(engine::World& w, engine::Canvas& c, int car_sprite, double x, double y, int colour,
                      double scale) {
  const auto* s = w.assets().sprite(car_sprite);
  if (!s) {
    c.rectangle(x - 90 * scale, y - 40 * scale, x + 90 * scale, y + 40 * scale, colour, 1, false);
    return;
  }
  // Frame 1 takes the tint and frame 2 goes over it uncoloured, so swapping them would paint over
  // the details. Frame 0 is not used here.
  if (s->frame_count() > 1) c.sprite(*s, 1, x, y, scale, scale, 0, colour);
  if (s->frame_count() > 2) c.sprite(*s, 2, x, y, scale, scale);
}

void draw_card(engine::World& w, engine::Canvas& c, double xc, double offset) {
  const double H = w.view_height();
  const auto* cap = ui_art(w, "card_cap");
  const auto* body = ui_art(w, "card_body");
  if (cap && body) {
    c.sprite(*cap, 0, xc, offset + 128);
    // The body runs from 144 down to H - 92: with H 720 it is 484 tall and ends at 628, where the
    // bottom cap, the same image with a vertical scale of -1, is centred.
    c.sprite_stretched(*body, 0, xc - 128, offset + 144, 256, H - 92 - 144);
    c.sprite(*cap, 0, xc, offset + H - 92, 1, -1);
    return;
  }
  c.rectangle(xc - 131, offset + 125, xc + 131, offset + H - 89, c_outline, 1, false);
  c.rectangle(xc - 128, offset + 128, xc + 128, offset + H - 92, rgb(70, 84, 120), 1, false);
}

void draw_label_column(engine::World& w, engine::Canvas& c, double offset) {
  const double W = w.view_width(), top = offset + 112, bottom = top + 530;
  if (const auto* panel = ui_art(w, "page_panel")) c.sprite_stretched(*panel, 0, 0, top, 244, 530);
  else c.rectangle(0, top, 244, bottom, rgb(40, 48, 70), 1, false);
  // Shadows where the cards pass under the column and under the right border.
  for (int k = 0; k < 12; ++k) {
    // Opacity falls in twelve one-unit strips, from 0.35 at the edge to 0.175 at k 6 and about
    // 0.03 at the last.
    const double a = 0.35 * (1 - k / 12.0);
    c.rectangle(244 + k, top, 245 + k, bottom, engine::c_black, a, false);
    c.rectangle(W - 33 - k, top, W - 32 - k, bottom, engine::c_black, a, false);
  }
}

// Has to be drawn after the page's cards, since its opaque bands hide their ends.
void draw_frame_over(engine::World& w, engine::Canvas& c, double offset, double size_h, const std::string& title) {
  const double W = w.view_width(), H = w.view_height(), o = offset;
  const auto* bar = ui_art(w, "page_title_bar");
  const auto* separator = ui_art(w, "page_separator");
  const auto* border = ui_art(w, "page_border");
  const auto* corner = ui_art(w, "page_corner");
  const auto* panel = ui_art(w, "page_panel");
  // All five images are needed; if one is absent the whole frame uses shapes, so the two styles do
  // not mix.
  if (bar && separator && border && corner && panel) {
    // The top band and the bottom bar are opaque panel: cards end beneath them.
    c.sprite_stretched(*panel, 0, 0, o, W, 112);
    c.sprite_stretched(*panel, 0, 0, o + H - 96, W, 96);
    c.sprite_stretched(*bar, 0, 32, o + 12, W - 64, 96);
    c.sprite_stretched(*separator, 0, 32, o + 96, W - 64, 32);
    c.sprite_stretched(*separator, 0, 32, o + H - 96, W - 64, 32);
    draw_frame_sides(w, c, *border, *corner, o, size_h);
  } else {
    c.rectangle(0, o, W, o + 112, rgb(40, 48, 70), 1, false);
    c.rectangle(0, o + H - 96, W, o + H, rgb(40, 48, 70), 1, false);
    c.rectangle(32, o + 99, W - 32, o + 125, rgb(236, 168, 36), 1, false);
    c.rectangle(32, o + H - 93, W - 32, o + H - 67, rgb(236, 168, 36), 1, false);
    c.rectangle(0, o, 32, o + H, c_outline, 1, false);
    c.rectangle(W - 32, o, W, o + H, c_outline, 1, false);
  }
  if (!title.empty()) c.text(title, W / 2, o + 60, ui_text(48));
}

void draw_pwrup_icon(engine::World& w, engine::Canvas& c, int id, int kind, double x, double y, double scale,
                     double alpha) {
  const auto* icons = w.assets().sprite("pwrup_icons");
  if (icons && id < icons->frame_count() && kind < icons->frame_count()) {
    // Paints back to front: backing, rim, symbol. Kind 2 with id 15 draws frames 2, 0 and 15; a
    // negative frame is skipped.
    for (int frame : {kind, 0, id})
      if (frame >= 0) c.sprite(*icons, frame, x, y, scale, scale, 0, engine::c_white, alpha);
    return;
  }
  constexpr int kind_fill[5] = {rgb(128, 128, 128), rgb(230, 200, 60), rgb(60, 180, 110), rgb(230, 120, 40),
                                rgb(170, 50, 50)};
  c.circle(x, y, 44 * scale, c_outline, alpha, false);
  c.circle(x, y, 40 * scale, kind_fill[kind < 0 || kind > 4 ? 0 : kind], alpha, false);
  // The font size is cut to a whole number: a scale of 0.92 gives 25.76 and so 25.
  c.text(std::to_string(id), x, y, ui_text(static_cast<int>(28 * scale)));
}

}  // namespace game
