/*
 * Covers the freeway shop with one background and a stream of cars. on_create collects the shop
 * pages, two of their buttons and the back stacks, then suspends them; close wakes the same list,
 * so the two must stay a pair. A tap on the button, the back key, a focus press and the "close"
 * handler all end in close.
 */
#include "pages/menu_shop_freeway_prev.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "pages/menu_shop_freeway.h"
#include "run/mainmenu_cars.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/back_stack.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

#include <cmath>

namespace game {

namespace {
// Lower depths draw in front: the preview lies 10 below the page's depth, and its cars another 10
// below that.
constexpr double preview_depth = page_depth - 10;
}  // namespace

void menu_shop_freeway_prev::on_create() {
  auto& w = world();
  depth = preview_depth;
  string_back = strings(w, text::back);
  sprite = w.assets().sprite("button_med");
  image_index = 0;
  // Handles are kept instead of pointers because an instance may be gone by the time close runs;
  // get is tested before each use.
  held_.clear();
  for (auto* page : w.all<menu_shop_freeway>()) {
    held_.emplace_back(page);
    if (auto* b = page->back_button.get()) held_.emplace_back(b);
    if (auto* b = page->tokens_button.get()) held_.emplace_back(b);
  }
  for (auto* stack : w.all<back_stack>()) held_.emplace_back(stack);
  for (auto& h : held_)
    if (auto* i = h.get()) i->suspend();
  set_timer(parade, 10);
}

void menu_shop_freeway_prev::on_timer(int n) {
  if (n != parade) return;
  auto& car = world().create<mainmenu_cars>(0, 0);
  car.depth = preview_depth - 10;
  // Setting the timer again from its own event is what keeps the cars coming.
  set_timer(parade, world().random().choose({engine::seconds(1), engine::seconds(0.5)}));
}

void menu_shop_freeway_prev::on_touch_released(const engine::Touch& t) {
  touch_feedback(world(), t.x, t.y);
  // Without the sprite a plain box around the position stands in, the same size as the focus box.
  const bool on_button = sprite ? contains_point(t.x, t.y) : (std::abs(t.x - x) < 104 && std::abs(t.y - y) < 40);
  if (on_button) close();
}

void menu_shop_freeway_prev::on_key_released(engine::Key k) {
  if (k == engine::Key::back) close();
}

void menu_shop_freeway_prev::close() {
  // Several inputs can lead here, and a second call must not resume the shop again.
  if (closed_) return;
  closed_ = true;
  for (auto& h : held_)
    if (auto* i = h.get()) i->resume();
  // Removes every mainmenu_cars instance in the world, whoever created it.
  for (auto* car : world().all<mainmenu_cars>()) car->remove();
  remove();
}

void menu_shop_freeway_prev::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  if (const auto* image = w.assets().background(bg)) {
    // Tiles the image over the view: one 1280 wide is drawn at 0 and again at 1280 in a 1500 view.
    for (double bx = 0; bx < W; bx += image->width)
      for (double byy = 0; byy < H; byy += image->height) c.background(*image, bx, byy);
  } else {
    c.rectangle(0, 0, W, H, rgb(90, 96, 104), 1, false);
  }
  if (const auto* strip = ui_art(w, "shadow_strip")) c.sprite_stretched(*strip, 0, 0, y - 36, W, 72);
  else c.rectangle(0, y - 36, W, y + 36, engine::c_black, 0.5, false);
  c.text(string_bg, W / 2, y, ui_text(36));
  if (sprite) draw_self(c);
  else draw_plate(c, x, y, 208, 72, rgb(208, 64, 52));
  c.text(string_back, x + 24, y, ui_text(36));
}

void menu_shop_freeway_prev::fields(engine::Fields& f) {
  f("bg", bg);
  f("string_bg", string_bg);
  f("string_back", string_back);
}

bool menu_shop_freeway_prev::call_handler(const std::string& name) {
  if (name != "close") return false;
  close();
  return true;
}

VELQUORA_REGISTER_KIND(menu_shop_freeway_prev)

}  // namespace game
