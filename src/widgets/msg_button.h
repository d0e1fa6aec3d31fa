// A button of the message box: YES, NO or a notice's only button. Its action (`type`) and the
// payload it carries are copied from the box; a purchase's YES runs the answer the asking shop
// gave.
// States: disabled while the box rises, enabled, disabled again after the one press a box
// answers; the first button goes 1 frame after its box, refreshing the shop page that asked.
#pragma once

#include "engine/handle.h"
#include "widgets/ui_widget.h"

#include <functional>
#include <string>

namespace game {

class msg_box;

// What YES of a purchase needs, set on the box by the shop that asks and carried to its first
// button; the harness shows it among the box's and the button's own fields.
struct msg_payload {
  std::string car;
  int g = 0;
  int price = 0;
  int car_color = 0;
  int selected_color_price = 0;
  int selected_pwrup = 0;
  int selected_price = 0;
  int selected_bg = 0;

  template <class V>
  void each_field(V&& v) {
    v("car", car);
    v("g", g);
    v("price", price);
    v("car_color", car_color);
    v("selected_color_price", selected_color_price);
    v("selected_pwrup", selected_pwrup);
    v("selected_price", selected_price);
    v("selected_bg", selected_bg);
  }
};

// The layer of the box; its buttons stand just above it.
constexpr double msg_box_depth = -100000;

class msg_button : public ui_widget {
  VELQUORA_KIND(msg_button)
 public:
  enum timer_id { destroy_later = 0 };
  enum action_id : int {
    close = 0,
    quit = 1,
    get_tokens = 2,
    drive_owned_car = 3,
    buy_car = 4,
    buy_color = 5,
    buy_pwrup = 6,
    rate_game = 7,
    buy_bg = 8,
  };

  int type = 0;
  std::string text;
  engine::Handle<msg_box> creator_id;
  // The payload of its action, copied from the box.
  msg_payload payload;
  std::function<void(msg_button&)> answer;

  void on_create() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_key_released(engine::Key k) override;
  void on_draw(engine::Canvas& c) override;
  void press() override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  // NO (or a notice's only button) is the safe answer the ring starts on.
  int focus_priority(int) const override { return type == close ? 2 : 1; }
  // The box switches its answers itself.
  bool leaves_with_page() const override { return false; }
};

// Every button of the message box takes presses, or none does.
void enable_all_buttons(engine::World& w, bool enabled);

}  // namespace game
