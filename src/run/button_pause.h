// The pause button of a run. It freezes the run by suspending every object but itself and the
// pause menu it creates; the back key and the program going to the background press it too.
//
// button_pause: disabled (drive-in) -> running <-> paused -> disabled (final crash) -> faded out.
// Pausing at quality 2 and above first waits one frame for the snapshot (timer 1).
#pragma once

#include "engine/handle.h"
#include "engine/instance.h"
#include "widgets/contracts.h"
#include "widgets/ui_widget.h"

#include <vector>

namespace game {

class button_pause : public ui_widget, public pause_control {
  VELQUORA_KIND(button_pause)
 public:
  enum timer_id { particles_timer = 0, snapshot_timer = 1, engine_timer = 2, road_timer = 3 };

  int paused = 0;
  int can_create = 0;
  int disable_engine_sound = 0;
  int surf = -1;  // the snapshot surface
  double snapshot_w = 0, snapshot_h = 0;  // the view's size when it was taken
  int animation = 1;
  int vquality = 0;
  double fade_in_step = 0, fade_out_step = 0;

  void on_create() override;
  void on_remove() override;
  void on_step() override;
  void on_timer(int n) override;
  void on_draw(engine::Canvas& c) override;
  void on_draw_end(engine::Canvas& c) override;
  void on_key_released(engine::Key k) override;
  void on_key_pressed(engine::Key k) override;
  void on_pad_pressed(engine::Pad p) override;
  void on_background() override;
  // P, Start and the back key pause; the ring never rests on the button.
  bool focus_target(int, focus_box&) const override { return false; }
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  // Pauses while the car has health, resumes while paused.
  void press() override;
  void toggle_pause() override { press(); }
  void engine_sound_lost() override { disable_engine_sound = 1; }
  // Pages over the run switch it on their own.
  bool leaves_with_page() const override { return false; }
  // The director's hud_fade_out: fade out over 0.5 s and go (at quality 0 it stays).
  void hud_fade_out();
  bool snapshot_pending() const { return engine::Instance::timer(snapshot_timer) > 0; }

 private:
  void pause_run();
  void resume_run();
  void freeze_particles(bool frozen);
  // The snapshot (or the black) already shows the road's particles: while paused they go
  // behind it, and the one-shot effects drawn above everything are cleared so that the touch
  // feedback on the pause menu and the pages over it starts from an empty, moving layer.
  void hide_particles(bool hidden);
  void draw_button(engine::Canvas& c);
  std::vector<int> frozen_systems_;
  std::vector<std::pair<int, double>> hidden_systems_;  // (system, depth it had)
};

}  // namespace game
