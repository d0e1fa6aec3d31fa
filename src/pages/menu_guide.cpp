/*
 * Runs the guide as a small machine driven by timers, with page as its position and mascot_talk
 * doing the typing and page turns on this object's fields. The fade-in ends by starting the talk
 * and suspending the other instances; taps and the back key then move page, and take_page_places
 * moves mascot and text box to match. Leaving goes through activate_beneath first, then the close
 * timer and go_back, while slide_out starts the fade that ends in removal. The drawing half
 * rebuilds a still of the run screen from assets and rings the topic of the page.
 */
#include "pages/menu_guide.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/car_catalogue.h"
#include "state/game.h"
#include "state/ids.h"
#include "state/run_frame.h"
#include "text/strings.h"
#include "widgets/back_stack.h"
#include "pages/intro_mascot_art.h"
#include "pages/mascot_talk.h"
#include "run/button_pause.h"
#include "run/menu_pause.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"
#include "widgets/ui_widget.h"

#include <algorithm>

namespace game {

namespace {

// Indexed by page: entry 0 is the greeting, 1 to 9 the topics and 10 the farewell. The assertion
// below ties the nine topic ids to the length of that text range, so adding a topic text stops the
// build until this table follows.
constexpr int page_texts[] = {text::guide_welcome,  text::guide_pages,     text::guide_pages + 1, text::guide_pages + 2,
                              text::guide_pages + 3, text::guide_pages + 4, text::guide_pages + 5, text::guide_pages + 6,
                              text::guide_pages + 7, text::guide_pages + 8, text::guide_farewell};
static_assert(text::guide_pages + 8 == text::last(text::guide_pages));
constexpr int last_page = 10;
constexpr int talk_moves = 40;
constexpr int c_light_blue = rgb(140, 198, 255);
constexpr double guide_depth = -50000;

enum anchor { top_left, top_right, bottom_left, bottom_right, bottom_centre };
struct page_place {
  anchor mascot;
  bool text_at_top;
};
// One entry per page, in the same order as page_texts. The assertion below keeps the table at
// last_page + 1 entries, which the clamped lookup in take_page_places relies on.
constexpr page_place places[] = {
    {bottom_centre, true}, {bottom_right, true}, {top_right, false}, {top_right, false},
    {top_right, false},    {top_left, false},    {top_right, false}, {top_left, false},
    {bottom_left, true},   {bottom_right, true}, {bottom_centre, true},
};
static_assert(sizeof(places) / sizeof(places[0]) == last_page + 1);

// mascot_talk sets and handles timers on this object by its own numbers, while on_timer switches
// on the guide's. If the two sets differed, a typing or page-turn event would reach the wrong
// case.
static_assert(menu_guide::mouth_move == mascot_talk::mouth_move && menu_guide::next_page == mascot_talk::page_turn &&
              menu_guide::typing == mascot_talk::typing && menu_guide::blink == mascot_talk::blink &&
              menu_guide::tap_hint == mascot_talk::tap_hint);

mascot_talk talk(menu_guide& m) { return mascot_talk::of(m, talk_moves); }

}  // namespace

void menu_guide::on_create() {
  auto& w = world();
  depth = guide_depth;
  image_alpha = 0;
  page = 0;
  text_string.clear();
  for (int id : page_texts) text_string.push_back(strings(w, id));
  font = w.view_width() < 1280 ? 2 : 3;
  take_page_places();
  set_timer(fade_in, 1);
}

// Over a run, the buttons take presses again once the guide is gone; in other scenes there is
// nothing to give back.
void menu_guide::on_remove() {
  if (world().scene() != "run_scene") return;
  set_disabled<button_mini, button, button_pause>(world(), false);
}

void menu_guide::take_page_places() {
  const double W = world().view_width(), H = world().view_height();
  const page_place& p = places[std::clamp(page, 0, last_page)];
  switch (p.mascot) {
    case top_left: x = 0.3 * W, y = 0.4 * H; break;
    case top_right: x = 0.7 * W, y = 0.4 * H; break;
    case bottom_left: x = 0.3 * W, y = 0.7 * H; break;
    case bottom_right: x = 0.7 * W, y = 0.7 * H; break;
    case bottom_centre: x = 0.5 * W, y = 0.7 * H; break;
  }
  text_area_at_top = p.text_at_top;
}

// With keep_back_stack the back-navigation object stays awake, so the back key can still close the
// guide on page 0. Without it that object sleeps too, and the key is left to on_key_released.
void menu_guide::deactivate_others(bool keep_back_stack) {
  for (auto* i : world().all_instances()) {
    if (i == this) continue;
    if (keep_back_stack && dynamic_cast<back_stack*>(i)) i->resume();
    else i->suspend();
  }
}

// The menu scene is woken whole. Over a run only the pause controls are woken, since resume_all
// would set the run itself going under the guide.
void menu_guide::activate_beneath() {
  auto& w = world();
  if (w.scene() == "menu_scene") {
    w.resume_all();
    return;
  }
  wake_pause_controls(w);
}

void menu_guide::slide_out() {
  if (image_alpha < 0) return;
  // Closed while still fading in: the fade-out takes over.
  set_timer(fade_in, 0);
  set_timer(fade_out, 1);
}

void menu_guide::on_timer(int n) {
  const double step = 1.0 / engine::F;
  auto t = talk(*this);
  // The talk gets first claim on a timer; the switch handles just those that step() declines.
  if (t.step(n)) return;
  switch (n) {
    case fade_in:
      image_alpha = std::min(1.0, image_alpha + step);
      // The other instances stay active until the guide is fully opaque, as they can still be seen
      // through it before that.
      if (image_alpha >= 1) {
        t.start();
        deactivate_others(true);
      } else {
        set_timer(fade_in, 1);
      }
      break;
    case typing:
      if (!t.type()) set_timer(tap_hint, engine::seconds(10));
      break;
    case next_page:
      if (t.fade_to_next_page()) take_page_places();
      break;
    case close:
      enabled = 0;
      go_back(world());
      break;
    case fade_out:
      image_alpha -= step;
      alpha_text -= step;
      // Repeated subtraction of 1/F may leave a tiny remainder instead of exactly 0; the tolerance
      // stops that from costing another tick.
      if (image_alpha <= 1e-9) remove();
      else set_timer(fade_out, 1);
      break;
    default:
      break;
  }
}

bool menu_guide::closing() const { return timer(close) > 0 || timer(fade_out) > 0; }

void menu_guide::on_touch_released(const engine::Touch&) {
  // A guide on its way out takes no more taps: turning its first page would put everything
  // beneath to sleep just before it goes.
  if (closing()) return;
  // A tap means one of two things: with enabled set it turns the page, and while a text is still
  // being typed it shows the rest at once. On the last page the instances beneath are woken before
  // the close timer leads to go_back.
  if (enabled) {
    if (page == last_page) {
      activate_beneath();
      set_timer(close, 1);
      return;
    }
    // From here on the back key steps through the pages instead of closing the guide.
    if (page == 0) deactivate_others(false);
    talk(*this).turn_page();
  } else if (texting) {
    talk(*this).show_whole_page();
  }
}

void menu_guide::on_view_resize() { font = world().view_width() < 1280 ? 2 : 3; }

void menu_guide::on_key_pressed(engine::Key k) {
  if (k == engine::Key::enter || k == engine::Key::space) on_touch_released(engine::Touch{});
}

void menu_guide::on_pad_pressed(engine::Pad p) {
  if (p == engine::Pad::a) on_touch_released(engine::Touch{});
}

void menu_guide::on_key_released(engine::Key k) {
  if (k != engine::Key::back || !(enabled || page == 0)) return;
  if (page == 0) {
    // The back-navigation object takes the same key and closes the guide (it may have done so
    // already, this very frame).
    activate_beneath();
    return;
  }
  if (closing()) return;
  // A pending turn is cancelled and the text made opaque again; otherwise its timer could still
  // carry the guide forward after the step back.
  set_timer(next_page, 0);
  alpha_text = 1;
  talk(*this).step_back();
  take_page_places();
  // Back on the greeting, the state of the opening is restored: the back-navigation object is
  // awake, so the next back press closes the guide.
  if (page == 0)
    for (auto* b : world().all<back_stack>()) b->resume();
}

void menu_guide::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height(), a = std::max(0.0, image_alpha);
  // Pages 1 to 9 show pictures 0 to 8; the greeting and the farewell get a plain fill.
  if (page >= 1 && page <= 9) draw_guide_picture(w, c, page - 1, a);
  else c.rectangle(0, 0, W, H, c_light_blue, a, false);
  draw_mascot(w, c, x, y, eye, mouth, a);
  // The box is 230 px high and keeps 30 px from the view's edge: at H = 720 the lower one runs
  // from 460 to 690.
  const double top = text_area_at_top ? 30 : H - 260;
  draw_text_box(w, c, 30, top, W - 30, top + 230, a);
  // The text fades with the page as well as on its own: page 0.5 and text 0.5 give 0.25. The clamp
  // matters because fade_out can take alpha_text below 0.
  c.text(viewed_string, 64, text_area_at_top ? 50 : H - 240, mascot_text_style(font, W - 128, std::max(0.0, alpha_text) * a));
  if (show_tap) draw_tap_hint(w, c, W - 89, text_area_at_top ? 201 : H - 89, tap, a);
}

void menu_guide::fields(engine::Fields& f) {
  f("page", page);
  f("text_string", text_string);
  f("viewed_string", viewed_string);
  f("texting", texting);
  f("enabled", enabled);
  f("talktime", talktime);
  f("mouth", mouth);
  f("eye", eye);
  f("tap", tap);
  f("show_tap", show_tap);
  f("alpha_text", alpha_text);
  f("text_area_at_top", text_area_at_top);
  f("font", font);
}

bool menu_guide::call_handler(const std::string& name) {
  if (name != "slide_out" && name != "u10") return false;
  slide_out();
  return true;
}

namespace {

// Six circles with radii one pixel apart make one thick ring: r = 110 gives 110 to 115.
void ring(engine::Canvas& c, double x, double y, double r, double alpha) {
  for (int k = 0; k < 6; ++k) c.circle(x, y, r + k, c_yellow, alpha, true);
}

void sprite_at(engine::World& w, engine::Canvas& c, const char* name, int frame, double x, double y, double alpha,
               int tint = engine::c_white) {
  // A missing sprite or a frame past its end is left out, so a label without a frame for the
  // current language simply does not appear.
  if (const auto* s = w.assets().sprite(name); s && frame < s->frame_count()) c.sprite(*s, frame, x, y, 1, 1, 0, tint, alpha);
}

// Layers a car from its frames: 0 lies 4 px down and right beneath the rest, 1 takes the paint,
// and 2 goes on top untinted. Sprites with fewer frames get fewer layers.
void car_at(engine::World& w, engine::Canvas& c, int sprite, double x, double y, int tint, double alpha) {
  if (const auto* s = w.assets().sprite(sprite)) {
    if (s->frame_count() > 0) c.sprite(*s, 0, x + 4, y + 4, 1, 1, 0, engine::c_white, alpha);
    if (s->frame_count() > 1) c.sprite(*s, 1, x, y, 1, 1, 0, tint, alpha);
    if (s->frame_count() > 2) c.sprite(*s, 2, x, y, 1, 1, 0, engine::c_white, alpha);
  }
}

}  // namespace

// The road of the chosen freeway with the player's car, some traffic and the run display, and
// a ring around the topic of the page.
void draw_guide_picture(engine::World& w, engine::Canvas& c, int picture, double alpha) {
  const auto& s = state(w);
  const double W = w.view_width(), H = w.view_height();
  if (const auto* bg = w.assets().background(s.current_bg)) {
    // The background repeats across the view and is stretched to its height: a 512 px wide one in
    // a 1280 px view is drawn at 0, 512 and 1024.
    for (double bx = 0; bx < W; bx += bg->width) c.background(*bg, bx, 0, 1, H / bg->height, engine::c_white, alpha);
  } else {
    c.rectangle(0, 0, W, H, rgb(90, 90, 96), alpha, false);
  }
  const car_row* player = find_car(s.selected_car.empty() ? "i5000" : s.selected_car);
  car_at(w, c, player ? player->sprite : 7, player_x, lanes[1], s.selected_color, alpha);
  car_at(w, c, 14, 760, lanes[0], rgb(220, 60, 60), alpha);
  car_at(w, c, 20, 1000, lanes[2], rgb(60, 120, 220), alpha);
  car_at(w, c, 11, 620, lanes[3], rgb(250, 200, 40), alpha);
  sprite_at(w, c, "env_oilpuddle", 0, 520, lanes[2], alpha);
  sprite_at(w, c, "pwrup_icons", 5, 880, lanes[1], alpha);
  sprite_at(w, c, "pwrup_icons", 0, 880, lanes[1], alpha);
  for (int k = 0; k < 2; ++k) sprite_at(w, c, "pwrup_slot", 0, 64, 200 + 120.0 * k, alpha);
  sprite_at(w, c, "hud_box", 1, 112, 48, alpha);
  // The labels in the language of the text, as the run shows them.
  const int words = language_index(s.language);
  sprite_at(w, c, "hud_label_points", words, 112, 70, alpha);
  sprite_at(w, c, "hud_box", 1, W - 128, 48, alpha);
  sprite_at(w, c, "hud_label_time", words, W - 128, 70, alpha);
  sprite_at(w, c, "hud_health", 1, W / 2, 48, alpha);
  sprite_at(w, c, "button_pause", 0, 56, H - 56, alpha);
  auto t = ui_text(36);
  t.alpha = alpha;
  c.text("1250", 112, 42, t);
  c.text("42 s", W - 128, 42, t);

  // What each page points at, in page order.
  struct spot {
    double x, y, r;
  };
  // These centres repeat the positions used in the drawing above, so moving a piece means moving
  // its spot. The two slots at y 200 and 320, for example, share one ring centred at 260.
  const spot spots[] = {
      {player_x, lanes[1], 110}, {64, 260, 130},      {112, 52, 100},  {W / 2, 48, 80},       {W - 128, 52, 100},
      {520, lanes[2], 90},       {880, lanes[1], 70}, {880, 302, 280}, {56, H - 56, 70},
  };
  const spot& p = spots[std::clamp(picture, 0, 8)];
  ring(c, p.x, p.y, p.r, alpha);
}

VELQUORA_REGISTER_KIND(menu_guide)
VELQUORA_REGISTER_PAGE(menu_guide)

}  // namespace game
