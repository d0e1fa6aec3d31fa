/*
 * Turns finger, wheel and focus input into one scroll value, offset_x, from which the cards'
 * positions and tap areas follow through card_x. on_step polls the first finger to drag the row
 * and let it coast, while on_touch_released uses `moved` to tell a tap from a drag. Derived pages
 * supply the number of cards and what a tap does.
 */
#include "pages/card_row.h"

#include "engine/world.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace game {

// std::clamp needs -limit_x to be no greater than rest_offset_x: in a view 1024 wide that takes at
// least three cards.
void card_row_page::hold_in_bounds() { offset_x = std::clamp(offset_x, -limit_x, rest_offset_x); }

void card_row_page::relayout() {
  // Five cards in a view 1024 wide give 378; at offset_x = -378 the last card is centred at 870
  // and ends at 983, 41 px from the edge.
  limit_x = 42 + card_count() * card_gap - world().view_width();
  hold_in_bounds();
}

void card_row_page::on_step() {
  if (!draggable()) return;
  auto& w = world();
  const auto& t = w.input().touch(0);
  const double W = w.view_width(), H = w.view_height();
  if (t.y > 112 && t.y < H - 84) {
    limit_x = 42 + card_count() * card_gap - W;
    // A new touch stops a coasting row and starts measuring from the finger, so the row does not
    // jump.
    if (t.pressed) {
      move_diff = 0;
      mouse_x_old = t.x;
    }
    if (t.down) {
      if (t.x != mouse_x_old) moved = 1;
      // diff_x is positive when the finger moves left; subtracting it makes the row follow the
      // finger.
      diff_x = mouse_x_old - t.x;
      offset_x -= diff_x;
      hold_in_bounds();
      mouse_x_old = t.x;
    } else {
      mouse_x_old = t.x;
    }
    if (t.released) {
      // The last drag step, if not zero, carries on as the coast; otherwise the row is at rest and
      // taps return after the timer.
      if (diff_x != 0) move_diff = 1;
      else set_timer(clear_moved, 5);
    }
  }
  if (move_diff) {
    if (std::abs(diff_x) <= 4) {
      // A small step ends in half of itself: 4 px moves the row 2 px more.
      offset_x -= diff_x / 2;
      diff_x = 0;
      move_diff = 0;
      set_timer(clear_moved, 5);
    } else {
      offset_x -= diff_x;
      diff_x = std::round(0.9 * diff_x);
    }
    if (offset_x > rest_offset_x || offset_x < -limit_x) {
      // Stopped by an end: `moved` stays set, so the next tap only clears it.
      hold_in_bounds();
      move_diff = 0;
    }
  }
}

void card_row_page::on_timer(int n) {
  if (n == clear_moved) {
    moved = 0;
    return;
  }
  shop_page::on_timer(n);
}

void card_row_page::on_touch_released(const engine::Touch& t) {
  const double H = world().view_height();
  // The button strip is 96 px high around H - 155, the same centre and half height that
  // focus_target uses.
  if (disabled || moved || !(t.y > H - 203 && t.y < H - 107) || !(t.x > tap_left())) return;
  for (int i = 0; i < card_count(); ++i) {
    const double xc = card_x(i);
    // Cards are 272 px apart and 226 px wide to a tap, so the 46 px between two of them hit
    // nothing.
    if (xc - card_half < t.x && t.x < xc + card_half) {
      card_tapped(i);
      return;
    }
  }
}

bool card_row_page::focus_target(int i, focus_box& box) const {
  if (disabled || leaving()) return false;
  box = box_around(card_x(i), world().view_height() - 155, card_half, 48);
  return true;
}

void card_row_page::focus_press(int i) {
  // `moved` is not checked here, since it concerns finger drags only.
  if (!disabled && !leaving() && i >= 0 && i < card_count()) card_tapped(i);
}

void card_row_page::focus_reveal(int i) {
  // The focused card has to clear the label column and stay 16 px from the edges; the row moves no
  // further than that needs.
  const double W = world().view_width(), left = std::max(tap_left(), 16.0) + card_half, right = W - 16 - card_half;
  const double xc = card_x(i);
  if (xc < left) offset_x += left - xc;
  else if (xc > right) offset_x -= xc - right;
  hold_in_bounds();
}

void card_row_page::on_wheel(double dy) {
  if (disabled || leaving() || !draggable()) return;
  // One wheel unit scrolls half a card gap, 136 px.
  offset_x += dy * card_gap / 2;
  hold_in_bounds();
}

// Clearing first keeps one car's figures from passing to the next.
void card_row_page::reset_scratch() { car_sprite = car_price = car_new = max_speed = car_health = powerups = 0; }

void card_row_page::draw_card_face(engine::Canvas& c, int i, const std::string& name, int sprite, int colour,
                                   int health, int agility, int slots) {
  auto& w = world();
  // card_x carries the sideways scroll and `offset` the page's vertical shift, so the two add up
  // independently.
  const double xc = card_x(i), o = offset;
  draw_card(w, c, xc, o);
  draw_car_picture(w, c, sprite, xc, o + 192, colour);
  const auto style = ui_text(28);
  c.text(name, xc, o + 280, style);
  c.text(std::to_string(health), xc, o + 330, style);
  c.text(std::to_string(agility), xc, o + 380, style);
  c.text(std::to_string(slots), xc, o + 430, style);
}

void card_row_page::draw_label_texts(engine::Canvas& c, bool with_price) {
  auto& w = world();
  const double o = offset;
  const auto style = ui_text(28);
  // The labels ignore offset_x and share the rows of draw_card_face, so they stay put beside the
  // values while the cards scroll.
  c.text(strings(w, text::stat_name), 128, o + 280, style);
  c.text(strings(w, text::stat_health), 128, o + 330, style);
  c.text(strings(w, text::stat_agility), 128, o + 380, style);
  c.text(strings(w, text::stat_slots), 128, o + 430, style);
  if (with_price) c.text(strings(w, text::price), 128, o + 480, style);
}

void card_row_page::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("offset_x", offset_x);
  f("limit_x", limit_x);
  f("mouse_x_old", mouse_x_old);
  f("diff_x", diff_x);
  f("move_diff", move_diff);
  f("moved", moved);
}

}  // namespace game
