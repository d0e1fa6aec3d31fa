// The dealership and the garage show their cars as one row of cards dragged with a finger.
// Card i is centred at offset_x + 160 + 272 i. A drag moves the row; a release while it moves
// lets it coast, each frame 0.9 of the last step, until the step is 4 px or less or the row hits
// an end. `moved` blocks taps from the first movement until 5 frames after the row stopped.
#pragma once

#include "pages/shop_page.h"
#include "widgets/focus.h"

#include <string>
#include <vector>

namespace game {

class card_row_page : public shop_page, public focusable {
 public:
  enum timer_id { clear_moved = 1 };

  double offset_x = 228;
  double limit_x = 0;
  double mouse_x_old = 0, diff_x = 0;
  int move_diff = 0;
  int moved = 0;
  // Filled by apply_car_stats, then copied into the card arrays.
  int car_sprite = 0, car_price = 0, car_new = 0, max_speed = 0, car_health = 0, powerups = 0;

  void on_step() override;
  void on_timer(int n) override;
  void on_touch_released(const engine::Touch& t) override;
  void fields(engine::Fields& f) override;

  // Each card's button takes the focus; the row scrolls to show the focused card, and with the
  // mouse wheel.
  int focus_count() const override { return card_count(); }
  bool focus_target(int i, focus_box& box) const override;
  void focus_press(int i) override;
  void focus_reveal(int i) override;
  bool focus_scrolls(int) const override { return true; }
  void on_wheel(double dy) override;

  static constexpr double first_centre = 160, card_gap = 272, card_half = 113, rest_offset_x = 228;
  double card_x(int i) const { return offset_x + first_centre + card_gap * i; }

 protected:
  virtual int card_count() const = 0;
  virtual bool draggable() const { return true; }
  // Left edge of the taps on the button row: the dealership keeps its label column to itself.
  virtual double tap_left() const { return 0; }
  // A tap on the button of card i.
  virtual void card_tapped(int i) = 0;
  void reset_scratch();
  // The row's right end follows the view's width; a row dragged past it comes back.
  void relayout() override;
  // The card, its car picture and the four stat lines shared by both pages.
  void draw_card_face(engine::Canvas& c, int i, const std::string& name, int sprite, int colour, int health,
                      int agility, int slots);
  void draw_label_texts(engine::Canvas& c, bool with_price);

 private:
  void hold_in_bounds();
};

}  // namespace game
