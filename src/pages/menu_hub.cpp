/*
 * Moves a group of widgets as one column, with the first widget added acting as the lead. build()
 * fills objects_array and the rise timer watches the lead until it arrives, when the whole group
 * stops and is enabled. slide_out reverses the motion, and the sink timer removes the hub, whose
 * on_remove takes the widgets with it. A derived hub must therefore add its topmost widget first.
 */
#include "pages/menu_hub.h"

#include "engine/world.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_widget.h"

namespace game {

namespace {

constexpr double rise_speed = 25;
constexpr double arrival_y = 200;
constexpr double row_gap = 100;

void set_widget_disabled(engine::Instance& i, bool disabled) {
  if (auto* w = dynamic_cast<ui_widget*>(&i)) {
    w->disabled = disabled;
    return;
  }
  // Widgets of other subsystems that keep their own flag (the freeway switcher).
  const nlohmann::json value = disabled ? 1 : 0;
  engine::Fields set("disabled", value, &i.world());
  i.fields(set);
}

}  // namespace

namespace {
// A 1280 px view gives 256 * 0.66 + 768 = 936.96; views up to 1050 px use 692.
double sign_column(double W) { return W > 1050 ? (W - 1024) * 0.66 + 768 : 692; }
}  // namespace

void menu_hub::on_create() {
  pos_left_sign = sign_column(world().view_width());
  build();
  set_timer(rise, 1);
}

// The hub's signs stand in one column whose place follows the view's width.
void menu_hub::on_view_resize() {
  const double column = sign_column(world().view_width()), dx = column - pos_left_sign;
  pos_left_sign = column;
  // Shifting by the difference keeps sideways offsets, such as those of the mini buttons.
  for (auto& o : objects_array)
    if (auto* i = o.get()) i->x += dx;
}

void menu_hub::on_remove() {
  for (auto& o : objects_array)
    if (auto* i = o.get()) i->remove();
  objects_array.clear();
}

void menu_hub::add_widget(engine::Instance& widget) {
  widget.set_vspeed(-rise_speed);
  objects_array.emplace_back(&widget);
}

void menu_hub::add_button(int text_id, int action, bool arrow) {
  auto& w = world();
  // Rows start below the view at H + 50, H + 150 and so on. Mini buttons do not advance next_row_;
  // their fixed H + 450 is the fifth place.
  auto& b = w.create<button>(pos_left_sign, w.view_height() + 50 + row_gap * next_row_++);
  b.text = strings(w, text_id);
  b.action = action;
  b.sprite = w.assets().sprite("button");
  b.image_index = arrow ? 1 : 0;
  add_widget(b);
}

void menu_hub::add_mini(int type, double dx, bool crossed) {
  auto& w = world();
  auto& b = w.create<button_mini>(pos_left_sign + dx, w.view_height() + 450);
  b.type = type;
  b.show_disabled = crossed;
  b.sprite = w.assets().sprite("button_mini");
  add_widget(b);
}

void menu_hub::on_arrival() {
  for (auto& o : objects_array)
    if (auto* i = o.get()) set_widget_disabled(*i, false);
}

void menu_hub::on_timer(int n) {
  const double H = world().view_height();
  auto* lead = objects_array.empty() ? nullptr : objects_array.front().get();
  if (n == rise) {
    // The lead may overshoot: from 770 in a 720 px view, steps of 25 stop it at 195. Stopping all
    // widgets together keeps their spacing.
    if (lead && lead->vspeed() < 0 && lead->y <= arrival_y) {
      for (auto& o : objects_array)
        if (auto* i = o.get()) i->set_vspeed(0);
      arrived_ = true;
      play_ui_sound(world(), sound::page_arrived);
      on_arrival();
    } else if (lead) {
      set_timer(rise, 1);
    }
  } else if (n == sink) {
    if (!lead || lead->y >= H + 75) remove();
    else set_timer(sink, 1);
  }
}

void menu_hub::slide_out() {
  // A second call is ignored. The rise timer is cancelled so that a late arrival cannot stop the
  // sinking widgets.
  if (leaving_) return;
  leaving_ = true;
  set_timer(rise, 0);
  for (auto& o : objects_array)
    if (auto* i = o.get()) {
      if (disables_when_leaving()) set_widget_disabled(*i, true);
      i->set_vspeed(rise_speed);
    }
  set_timer(sink, 1);
}

void menu_hub::fields(engine::Fields& f) {
  f("pos_left_sign", pos_left_sign);
  if (f.reading()) {
    auto& ids = f.out()["objects_array"] = nlohmann::ordered_json::array();
    for (auto& o : objects_array) ids.push_back(o.get() ? o.id() : -1);
  }
}

bool menu_hub::call_handler(const std::string& name) {
  if (name != "slide_out" && name != "u10") return false;
  slide_out();
  return true;
}

}  // namespace game
