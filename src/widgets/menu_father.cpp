/*
 * Moves a full-screen page on and off the view by stepping one number, offset, on a chain of
 * one-step timers; its widgets follow through a rest height each. on_create starts the chain and
 * must run before a derived page adds widgets, since it sets depth and offset and empties the
 * lists. Once the page has settled, the instances beneath are suspended and their input is off.
 * slide_out gives the input back and ends in remove, where on_remove takes the page's widgets
 * along.
 */
#include "widgets/menu_father.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "state/ids.h"
#include "widgets/back_stack.h"
#include "widgets/button_med_back.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"
#include "widgets/ui_widget.h"

#include <algorithm>
#include <cmath>

namespace game {

void menu_father::on_create() {
  const double h = world().view_height();
  depth = page_depth;
  offset = from_above() ? -h : h;
  auto& back = world().create<button_med_back>(128, offset + 59);
  back_button = &back;
  objects_array.clear();
  rest_y_.clear();
  x_of_.clear();
  add_object(back, 59);
  animate_step = h / engine::seconds(0.5);
  size_h = h / 32 - 2;
  disable_buttons = 1;
  disabled = 1;
  set_timer(input_beneath, 1);
  set_timer(slide_in_step, 1);
}

void menu_father::on_remove() {
  // A page closed before it had arrived is off the screen sooner than the 0.45 s after which
  // the input beneath comes back; its timer goes with it, so it fires now.
  if (leaving_ && timer(input_beneath) > 0 && !world().scene_ending()) {
    set_timer(input_beneath, 0);
    on_timer(input_beneath);
  }
  for (auto& o : objects_array)
    if (auto* i = o.get()) i->remove();
  objects_array.clear();
  rest_y_.clear();
  x_of_.clear();
}

void menu_father::on_view_resize() {
  const double W = world().view_width();
  // Widgets added without x_of, such as the back button, keep their x.
  for (size_t k = 0; k < objects_array.size(); ++k)
    if (auto* i = objects_array[k].get(); i && x_of_[k]) i->x = x_of_[k](W);
  relayout();
}

void menu_father::add_object(engine::Instance& object, double rest_y, std::function<double(double)> x_of) {
  // The three lists share one index, so they must grow together. A widget that is destroyed leaves
  // an empty handle in its slot, and the others keep their numbers.
  objects_array.emplace_back(&object);
  rest_y_.push_back(rest_y);
  x_of_.push_back(std::move(x_of));
  // A smaller depth is nearer the front: with the page at -1000, a widget at 0 goes to -1001,
  // while one already at -1500 keeps its place.
  object.depth = std::min(object.depth, depth - 1);
  object.y = offset + rest_y;
}

void menu_father::move_object(engine::Instance& object, double rest_y) {
  for (size_t k = 0; k < objects_array.size(); ++k)
    if (objects_array[k].get() == &object) {
      rest_y_[k] = rest_y;
      object.y = offset + rest_y;
    }
}

void menu_father::place_objects() {
  for (size_t k = 0; k < objects_array.size(); ++k)
    if (auto* i = objects_array[k].get()) i->y = offset + rest_y_[k];
}

int menu_father::page_id() const { return page_in_run; }

int menu_father::shown_tokens() const { return state(*this).tokens; }

void menu_father::switch_input_beneath(bool enabled) {
  if (world().scene() == "menu_scene") {
    if (auto* host = find_host(world())) host->disabled = enabled ? 0 : 1;
  } else {
    set_run_buttons_disabled(world(), !enabled);
    set_disabled<pause_control>(world(), !enabled);
  }
}

void menu_father::on_timer(int n) {
  const double h = world().view_height();
  switch (n) {
    case slide_in_step:
      // An offset within one step of zero snaps to it, so the page cannot overshoot: with a step
      // of 16, 40 goes to 24, 8 and then 0. arrived() relies on the exact 0.
      if (std::abs(offset) <= animate_step) {
        offset = 0;
        place_objects();
        play_ui_sound(world(), sound::page_arrived);
        disabled = 0;
        set_timer(settle, 4);
      } else {
        offset -= offset > 0 ? animate_step : -animate_step;
        place_objects();
        set_timer(slide_in_step, 1);
      }
      break;
    case settle: {
      if (auto* b = back_button.get()) b->disabled = 0;
      const engine::Instance* back = back_button.get();
      // Keeping means resuming too: a box that closed over a sliding page may have left the
      // page's own widgets suspended.
      for (auto* i : world().all_instances()) {
        if (i == this || i == back || dynamic_cast<back_stack*>(i)) i->resume();
        else i->suspend();
      }
      break;
    }
    case input_beneath:
      // disable_buttons is 1 at the first firing, which switches input off and leaves 0 behind, so
      // the next firing switches it on again.
      switch_input_beneath(disable_buttons == 0);
      disable_buttons = 0;
      break;
    case slide_out_step:
      offset += from_above() ? -animate_step : animate_step;
      place_objects();
      // A page closed while still sliding in leaves from where it stands, so it has less than a
      // view height to cover.
      if (std::abs(offset) >= h) remove();
      else set_timer(slide_out_step, 1);
      break;
  }
}

void menu_father::slide_out() {
  // A repeated call must not start the input_beneath countdown over.
  if (leaving_) return;
  leaving_ = true;
  if (auto* b = back_button.get()) b->disabled = 1;
  disable_page_widgets(world());
  // Outside menu_scene, instances that settle suspended are not woken here.
  if (world().scene() == "menu_scene") world().resume_all();
  // The slide-out takes over from a slide-in still running, and nothing settles any more.
  set_timer(slide_in_step, 0);
  set_timer(settle, 0);
  set_timer(slide_out_step, 1);
  disabled = 1;
  // Input beneath comes back before the page is gone; if the first switch has not run yet,
  // nothing beneath was switched off.
  disable_buttons = 0;
  set_timer(input_beneath, engine::seconds(0.45));
}

void menu_father::on_draw(engine::Canvas& c) { draw_page_frame(c); }

void menu_father::draw_page_frame(engine::Canvas& c) {
  page_frame_art art;
  art.offset = offset;
  art.size_h = size_h;
  art.title = title();
  art.lower_separator = lower_separator();
  draw_page_panel(world(), c, art);
  if (shows_status_row()) draw_status_row(world(), c, offset, shown_tokens());
}

void menu_father::fields(engine::Fields& f) {
  f("offset", offset);
  engine::visit(f, "back_button", back_button);
  if (f.reading()) {
    auto& ids = f.out()["objects_array"] = nlohmann::ordered_json::array();
    // A destroyed widget is reported as -1, so positions still match the order of adding.
    for (auto& o : objects_array) ids.push_back(o.get() ? o.id() : -1);
  }
  f("animate_step", animate_step);
  f("size_h", size_h);
  f("disable_buttons", disable_buttons);
  f("disabled", disabled);
}

bool menu_father::call_handler(const std::string& name) {
  if (name == "slide_out" || name == "u10") {
    slide_out();
    return true;
  }
  return false;
}

VELQUORA_REGISTER_KIND(menu_father)

}  // namespace game
