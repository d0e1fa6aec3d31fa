/*
 * Turns drags, wheel turns and focus moves into one number, offset_strings_y, which runs from 0 at
 * the top down to the negative lowest. The thumb normally follows it through follow_list; while
 * the thumb itself is dragged, the offset is worked out from thumb_y instead. Both directions use
 * the same travel, so they must be changed together.
 */
#include "pages/list_page.h"

#include "engine/world.h"
#include "run/menu_pause.h"
#include "state/game.h"
#include "widgets/button_arrow.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace game {

void list_page::on_create() {
  menu_father::on_create();
  auto& w = world();
  const double H = w.view_height();
  offset_strings_y = 0;
  thumb_y = thumb_top;
  auto make = [&](int up, double rest_y) -> button_arrow& {
    // Over the thumb's column, clear of the side border.
    auto& a = w.create<button_arrow>(thumb_left() + 19, rest_y);
    a.goup = up;
    a.father_id = id();
    a.father_name = kind_name();
    a.image_angle = up ? 90 : 270;
    // Gives the arrow's x for a view width and has to match thumb_left() + 19 above.
    add_object(a, rest_y, [](double W) { return W - 99.0 + 19; });
    return a;
  };
  arrow_up = &make(1, 210);
  arrow_down = &make(0, H - 110);
  arrow_up->image_alpha = 0.5;
}

// Settling suspends everything but the page itself; its list widgets keep working.
void list_page::on_timer(int n) {
  menu_father::on_timer(n);
  if (n == settle)
    for (auto& o : objects_array)
      if (auto* i = o.get()) i->resume();
}

int list_page::width_class() const {
  const int W = world().view_width();
  return W < 1000 ? 0 : (W < 1200 ? 1 : 2);
}

namespace {
constexpr double row_step = 142;
}  // namespace

void list_page::scroll_by(double dy) {
  const double before = offset_strings_y;
  offset_strings_y = std::clamp(offset_strings_y + dy, lowest, 0.0);
  gliding = 0;
  if (offset_strings_y != before) {
    follow_list();
    update_arrow_alpha();
  }
}

void list_page::on_wheel(double dy) {
  if (disabled || leaving()) return;
  // One wheel unit moves half a row, 71; a positive dy goes towards the top.
  scroll_by(dy * row_step / 2);
}

bool list_page::focus_target(int i, focus_box& box) const {
  if (disabled || leaving()) return false;
  const double top = row_start(i) + offset + offset_strings_y;
  box = {48, top, thumb_left() - 40, top + row_size()};
  return true;
}

// A row the ring is on stands wholly between the title bar and the bar along the bottom.
void list_page::focus_reveal(int i) {
  const double top = row_start(i) + offset_strings_y, bottom = top + row_size();
  // At H = 720 a row must lie between 104 and 628: one starting at 60 scrolls the list by 44, one
  // ending at 700 by -72.
  const double first = 112 - 8, last = world().view_height() - 92;
  if (top < first) scroll_by(first - top);
  else if (bottom > last) scroll_by(last - bottom);
}

void list_page::follow_list() {
  const double range = thumb_bottom() - thumb_top;
  // Share of the scroll range times the thumb's travel: at H = 720 the travel is 208, so with
  // lowest at -4300 an offset of -2150 puts the thumb at 306 + 104 = 410. lowest must stay below
  // 0, as it is the divisor.
  thumb_y = std::clamp(std::round(std::fabs(offset_strings_y) / -lowest * range) + thumb_top, thumb_top,
                       thumb_bottom());
}

void list_page::update_arrow_alpha() {
  if (auto* up = arrow_up.get()) up->image_alpha = offset_strings_y >= 0 ? 0.5 : 1;
  if (auto* down = arrow_down.get()) down->image_alpha = offset_strings_y <= lowest ? 0.5 : 1;
}

void list_page::on_step() {
  if (disabled || leaving()) return;
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  const auto& t = w.input().touch(0);
  const double before = offset_strings_y;

  if (t.down) {
    if (t.pressed) {
      gliding = 0;
      // Keeps the speed of an earlier drag from starting a glide when this touch ends without
      // moving.
      last_move = 0;
      dragging = 0;
      const double left = thumb_left();
      if (t.x >= left - 14 && t.x <= left + 50 && std::fabs(t.y - thumb_y) <= 32) dragging = 2;
      else if (t.x < W - 128 && t.y > 112 && t.y < H - 4) dragging = 1;
      last_touch_y = t.y;
    } else if (dragging == 1) {
      last_move = t.y - last_touch_y;
      offset_strings_y = std::clamp(offset_strings_y + last_move, lowest, 0.0);
      last_touch_y = t.y;
    }
    if (dragging == 2) {
      thumb_y = std::clamp(t.y, thumb_top, thumb_bottom());
      // The reverse of follow_list: H - 512 is thumb_bottom() - thumb_top, so a thumb at 410 with
      // H = 720 gives -2150 again.
      offset_strings_y = -std::round(std::fabs(thumb_y - thumb_top) / (H - 512) * -lowest);
      offset_strings_y = std::clamp(offset_strings_y, lowest, 0.0);
    }
  } else {
    // last_move is the movement of the last frame held, so a finger that rests before lifting
    // leaves the list still.
    if (dragging == 1 && last_move != 0) gliding = 1;
    dragging = 0;
  }

  if (gliding) {
    if (std::fabs(last_move) <= 4) {
      offset_strings_y += last_move / 2;
      gliding = 0;
    } else {
      offset_strings_y += last_move;
      last_move = std::round(last_move * 0.9);
    }
    if (offset_strings_y >= 0 || offset_strings_y <= lowest) gliding = 0;
    offset_strings_y = std::clamp(offset_strings_y, lowest, 0.0);
  }

  // A dragged thumb leads; recomputing it from the rounded offset could shift it under the finger.
  if (dragging != 2) follow_list();
  if (offset_strings_y != before) update_arrow_alpha();
}

void list_page::slide_out() {
  if (leaving()) return;
  menu_father::slide_out();
  offset_strings_y = 0;
  gliding = dragging = 0;
  follow_list();
  auto& w = world();
  // In the menu scene there is no run to wake. Inside a run, everything is resumed when no health
  // is left; otherwise the pause controls are woken.
  if (w.scene() == "menu_scene") return;
  if (state(w).health <= 0) {
    w.resume_all();
    return;
  }
  wake_pause_controls(w);
}

void list_page::draw_scroll_bar(engine::Canvas& c) {
  // The track reaches 32, half a thumb, past the thumb's centre at both ends of its travel.
  const double left = thumb_left(), top = thumb_top + offset, bottom = thumb_bottom() + offset + 64;
  c.rectangle(left + 15, top - 32, left + 23, bottom - 32, c_outline, 0.6, false);
  draw_plate(c, left + 19, thumb_y + offset, 38, 64, rgb(52, 120, 210));
}

void list_page::fields(engine::Fields& f) {
  menu_father::fields(f);
  f("offset_strings_y", offset_strings_y);
  f("thumb_y", thumb_y);
  f("dragging", dragging);
  f("gliding", gliding);
  f("last_move", last_move);
}

}  // namespace game
