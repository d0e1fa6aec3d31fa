// One power-up slot at the left edge of a run. The strip left of x = 128 belongs to the slots:
// a press on a full slot is followed until it is lifted; lifted after a drag of more than
// 32 px to the left it throws the power-up away, otherwise it fires it.
//
// animation: 1 fading in, 0 steady, -1 fading out (then removed).
// A full slot empties after a 0.5 s fade (fired) or a 0.5 s slide and fade (discarded).
#pragma once

#include "engine/world.h"

namespace game {

class button_pwrup : public engine::Instance {
  VELQUORA_KIND(button_pwrup)
 public:
  enum timer_id { discard_timer = 0, fire_timer = 1 };

  int empty = 1;
  int pwr = 0;
  int type = 0;
  int predefined = 0;
  int disabled = 0;
  double alpha = 0;
  double move = 0;
  int animation = 0;
  int device_active = 0, device_current = 0;
  double finger_x = 0, finger_y = 0;
  double saved_mouse_x = 0;
  int movable = 0;
  double alpha_step = 0;
  int vquality = 0;

  void on_create() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas&) override {}
  void on_draw_end(engine::Canvas& c) override;
  void on_scene_end() override { remove(); }
  // 1-4 (and the pad's X, Y, left and right shoulder) fire the slots counted from the bottom;
  // with Shift held they throw that slot's power-up away, and the pad's Back throws away the
  // preset one: what a tap and a drag to the left do.
  void on_key_pressed(engine::Key k) override;
  void on_pad_pressed(engine::Pad p) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Start the effect of pwr; the slot calls the one of its power-up's kind.
  void fire_protective();
  void fire_attack();
  void fire_gamble();
  // The finger that pressed the slot was lifted.
  void release_slot();

  // Puts a power-up in this slot.
  void fill(int id, int kind);

 private:
  void fire_by_type();
  void empty_now();
  void random_powerup();
  void slide();
  // This slot's place counted from the bottom, 1 for the lowest.
  int rank_from_bottom() const;
  // A key's tap or drag: lifted at once, a drag of discard_drag + 1 px when throwing away.
  void key_release(bool discard);
};

}  // namespace game
