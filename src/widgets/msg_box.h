// The one modal message box: a sign on two posts with a text and one button (a notice) or two
// (a question). States:
//   created -> (animated: screen snapshot after 1 frame) -> everything else suspended
//   -> rising 0.25 s (animated) -> buttons enabled -> one press -> buttons disabled
//   -> close_box: everything resumed -> falling 0.25 s (animated) -> destroyed
//   -> first button destroyed 1 frame later, refreshing the shop page that asked.
// A purchase's YES runs the answer the asking shop gave, so the box knows no shop.
// Video quality 0 shows the plain box: at once, over black, without the slide.
#pragma once

#include "engine/handle.h"
#include "widgets/msg_button.h"
#include "widgets/ui_widget.h"

#include <functional>
#include <string>

namespace game {

class msg_box : public engine::Instance {
  VELQUORA_KIND(msg_box)
 public:
  enum timer_id { open_tokens = 0, snapshot = 1, slide_out_step = 10, slide_in_step = 11 };

  // Set by the creator before show_box.
  int type = 0;
  std::string text;
  std::string btn1_text, btn2_text;
  int btn1_type = 0, btn2_type = 0;
  msg_payload payload;
  // What YES of a purchase does, given by the shop that asks; it reads the payload off the button.
  std::function<void(msg_button&)> answer;

  // Its own.
  int vquality = 0;
  int surf = -1;
  int text_size = 40;  // a long notice (the controls) is set smaller
  double snapshot_w = 0;  // the view's width when the snapshot was taken
  int ReadyToDraw = 0;
  int font = 4;
  double size_w = 0, size_h = 0;
  double rap_w = 0, rap_h = 0;
  double side_l = 0, side_r = 0, side_t = 0, side_b = 0;
  double text_offset_x = 0, text_offset_y = 0;
  double main_offset = 0, main_offset_step = 0;
  double bg_alpha = 0, bg_alpha_step = 0;
  double post_pos_x1 = 0, post_pos_x2 = 0, post_pos_y = 0;
  engine::Handle<msg_button> btn1, btn2;

  void on_create() override;
  void on_remove() override;
  void on_view_resize() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_touch_released(const engine::Touch& t) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void show_box();
  void close_box();
  bool animated() const { return vquality > 0; }

 private:
  void place_buttons();
  void layout();
  void draw_board_art(engine::World& w, engine::Canvas& c, double l, double t) const;
  // Everything but the box, its buttons and the achievement pop-ups.
  void suspend_beneath();
};

// The usual question: `text`, YES doing `yes` and NO closing it. `details` sets what YES needs
// before the box shows.
void open_question(engine::World& world, const std::string& text, msg_button::action_id yes,
                   const std::function<void(msg_box&)>& details = nullptr);

}  // namespace game
