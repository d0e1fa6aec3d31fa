// What the shop pages share beyond the page framework: the token button at the top right, the
// status row copies, the header refresh on leaving, and the pieces of art they all draw (cards,
// plates, prices, car pictures).
#pragma once

#include "engine/handle.h"
#include "widgets/button_med_back.h"
#include "widgets/button_med_buy_tokens.h"
#include "widgets/menu_father.h"

#include <string>

namespace game {

class shop_page : public menu_father {
 public:
  // The status row, as the page last counted it.
  std::string tokens_owned, cars_owned, cars_total;
  int pwrup_owned = 0;
  engine::Handle<button_med_buy_tokens> tokens_button;

  void on_timer(int n) override;
  void slide_out() override;
  void fields(engine::Fields& f) override;

  void refresh_counts();

 protected:
  // The token button at (W - 128, offset + 59), element 1 of objects_array.
  void add_tokens_button();
  bool shows_status_row() const override { return true; }
  // The balance as the page counted it; the garage and the shop hub show it live.
  int shown_tokens() const override;
  virtual bool live_balance() const { return false; }
  // Pages whose leaving can change the balance or the car at the wheel ask the host for a new
  // header.
  virtual bool refreshes_header() const { return true; }

 private:
  int counted_tokens_ = 0;
};

// Art shared by the shops. Each piece falls back to shapes when its image is missing.
void draw_plate_face(engine::World& w, engine::Canvas& c, int face, double x, double y, double alpha = 1);
void draw_stat_icon(engine::World& w, engine::Canvas& c, int icon, double x, double y, double scale);
// A catalogue car: body tinted with `colour`, details untinted over it.
void draw_car_picture(engine::World& w, engine::Canvas& c, int car_sprite, double x, double y, int colour,
                      double scale = 1);
// The dealership and garage card: top cap at 128, body to H - 92, bottom cap turned over.
void draw_card(engine::World& w, engine::Canvas& c, double xc, double offset);
// The label column the cards pass under, with its shadow strips.
void draw_label_column(engine::World& w, engine::Canvas& c, double offset);
// The frame pieces over whatever the page drew: title bar, separators, borders, corners.
void draw_frame_over(engine::World& w, engine::Canvas& c, double offset, double size_h, const std::string& title);
// A power-up's icon: rim, backing of its kind, symbol.
void draw_pwrup_icon(engine::World& w, engine::Canvas& c, int id, int kind, double x, double y, double scale,
                     double alpha = 1);

// In the run scene, the objects beneath a page take input again only when no other page stands
// in front of them; a page that leads on to another leaves them off.
bool another_page_in_front(engine::World& w, const engine::Instance& leaving);

}  // namespace game
