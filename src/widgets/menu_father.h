// The base of every full-screen page. States:
//   created (one view height below, or above for pages from the top; input off)
//   -> sliding in (timer 11) -> arrived (sound 46, input on)
//   -> settled 4 frames later (timer 8: everything else suspended)
//   -> slide_out (input off; in menu_scene everything resumed) -> sliding out (timer 10)
//   -> destroyed, with its widgets.
// Timer 9 switches the input of what lies beneath: off 1 frame after creation, on again 0.45 s
// after slide_out.
#pragma once

#include "engine/handle.h"
#include "engine/instance.h"
#include "widgets/contracts.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class button_med_back;

// Pages stand in front of the scene; their widgets in front of them.
inline constexpr double page_depth = -1000;

class menu_father : public engine::Instance, public menu_page {
  VELQUORA_KIND(menu_father)
 public:
  enum timer_id { settle = 8, input_beneath = 9, slide_out_step = 10, slide_in_step = 11 };

  double offset = 0;
  engine::Handle<button_med_back> back_button;
  std::vector<engine::Handle<engine::Instance>> objects_array;
  double animate_step = 0;
  double size_h = 0;
  int disable_buttons = 1;
  // The page's own input flag, for pages that take touches directly.
  int disabled = 1;

  void on_create() override;
  void on_remove() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void slide_out() override;
  // Each page kind states its own (VELQUORA_PAGE); a page without one stands for none.
  int page_id() const override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Appends a widget the page owns; it slides with the page and stands at rest_y when arrived.
  // x_of gives its x for a view width, for widgets placed by the width: a change of the view's
  // size moves them there.
  void add_object(engine::Instance& object, double rest_y, std::function<double(double)> x_of = {});
  // A change of the view's size: widgets go where their x_of puts them, then the page's own
  // layout (relayout) runs.
  void on_view_resize() override;
  bool arrived() const { return offset == 0 && timer(slide_in_step) <= 0; }
  // Widgets of the page's own kinds that come back with it when a message box over it goes (the
  // power-up store's purchase buttons), beside its back button.
  virtual bool wakes_with_page(const engine::Instance&) const { return false; }
  bool leaving() const { return leaving_; }

 protected:
  // Pages that enter from the top of the view (the shop hub and the token page).
  virtual bool from_above() const { return false; }
  // The title text of the page; empty draws no title.
  virtual std::string title() const { return {}; }
  // Shop-type pages draw the status row along the bottom with this balance.
  virtual bool shows_status_row() const { return false; }
  virtual int shown_tokens() const;
  // Pages whose content reaches down to the bottom border leave the lower separator out.
  virtual bool lower_separator() const { return true; }
  // What a page derived from the view's width besides its widgets' x.
  virtual void relayout() {}
  // A new rest height for a widget the page owns.
  void move_object(engine::Instance& object, double rest_y);
  // Draws the panel, title, separators and borders shifted by offset, and the status row.
  void draw_page_frame(engine::Canvas& c);

 private:
  void place_objects();
  void switch_input_beneath(bool enabled);
  std::vector<double> rest_y_;
  std::vector<std::function<double(double)>> x_of_;
  bool leaving_ = false;
};

}  // namespace game
