/*
 * Polls the touch points each step, rather than waiting for a press, and scrolls the owner's list
 * while one of them is held on the arrow. Two keys tie an arrow to its list: father_name picks the
 * step and the lower limit from a table, and father_id finds the list whose offset is changed.
 * Arrows with the same father_id also share their dimming.
 */
#include "widgets/button_arrow.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "widgets/contracts.h"
#include "widgets/ui_draw.h"

#include <algorithm>

namespace game {

namespace {

constexpr double arrow_size = 96;

struct list_range {
  const char* owner;
  double step;
  double lowest;
};

// Offsets run from 0 at the top of a list down to the lowest value here. An owner missing from
// this table does not scroll, because range_of gives null and scroll() returns.
constexpr list_range lists[] = {
    // owner                step  lowest offset
    {"menu_challenges",     20,   -4300},
    {"menu_achievements",   12,   -900},
};

const list_range* range_of(const std::string& owner) {
  for (const auto& l : lists)
    if (owner == l.owner) return &l;
  return nullptr;
}

}  // namespace

void button_arrow::on_create() {
  press_on_release = false;
  hit_width = hit_height = arrow_size;
  sprite = world().assets().sprite("arrow");
}

void button_arrow::on_step() {
  if (disabled) return;
  const auto& input = world().input();
  for (int p = 0; p < engine::touch_points; ++p) {
    const auto& t = input.touch(p);
    if (t.down && hit(t.x, t.y)) {
      scroll();
      // Stops at the first touch that hits, so two fingers on one arrow still move the list one
      // step a frame.
      return;
    }
  }
}

void button_arrow::scroll() {
  const list_range* range = range_of(father_name);
  // The cast gives null if the id finds nothing or finds an instance that is not a scrolled list.
  auto* list = dynamic_cast<scrolled_list*>(world().find(father_id));
  if (!range || !list) return;
  double& offset = list->offset_strings_y;
  // Both arrows of a list share the owner; each sets its own alpha and its partner's.
  auto set_alphas = [&](double up, double down) {
    for (auto* a : world().all<button_arrow>())
      if (a->father_id == father_id) a->image_alpha = a->goup ? up : down;
  };
  if (goup) {
    if (offset < 0) {
      offset = std::min(0.0, offset + range->step);
      set_alphas(1, 1);
    } else {
      set_alphas(0.5, 1);
    }
  } else {
    if (offset > range->lowest) {
      // The last step is cut short: from -896 with a step of 12 the offset becomes -900, not -908.
      // Both arrows are still bright then; the next held frame takes the else branch and dims this
      // one.
      offset = std::max(range->lowest, offset - range->step);
      set_alphas(1, 1);
    } else {
      set_alphas(1, 0.5);
    }
  }
}

void button_arrow::on_draw(engine::Canvas& c) {
  if (sprite) {
    draw_self(c);
    return;
  }
  // The drawn plate is 76.8 wide, while the area that takes the touch keeps the full 96.
  draw_plate(c, x, y, arrow_size * 0.8, arrow_size * 0.8, rgb(52, 120, 210), image_alpha);
  draw_arrow(c, x, y, 52, image_angle, engine::c_white, image_alpha);
}

void button_arrow::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("goup", goup);
  f("father_id", father_id);
  f("father_name", father_name);
}

VELQUORA_REGISTER_KIND(button_arrow)

}  // namespace game
