// The main-menu host, created at every entry into menu_scene. Its first creation in a process
// reads the save file (or sends a first start to the intro); every creation then sets up the
// screen behind the menus: the chosen freeway with its parade, the header with the ticker and
// the player's numbers, and the turning sign (or the details panel) on its posts.
//
// Timers: 0 parade car (then the run start once PLAY was pressed), 1 leave for the run,
// 10 the rating question.
#pragma once

#include "engine/instance.h"
#include "widgets/contracts.h"
#include "widgets/focus.h"

#include <string>

namespace game {

class game_start : public engine::Instance, public menu_host, public touch_focus {
  VELQUORA_KIND(game_start)
 public:
  enum timer_id { parade = 0, run_start = 1, rating_question = 10 };

  // Sign face by hub: 0 main menu, 1 shops, 2 more.
  double pos_old = 0;
  int hide = 1;
  int intro = 1;
  double fade_y = 0;
  int show_details = 0;
  int player_level = 1, player_xp = 0;
  int bar_lengh = 0;
  int max_rank = 0;
  int record_string = 0;
  std::string car_string;
  int car_color = 16777215;
  int pwrup_owned = 0;
  std::string token_string;
  // Filled by apply_car_stats.
  int car_sprite = 7;
  int max_speed = 0, car_health = 0, powerups = 0;
  std::string news_string;
  double news_xmax = 0, news_xpos = 1100;
  double topbar_y = 24, topbar_button_y = 48;
  double topbar_xlogo_x = 0;
  int xlogo_sprite = 0;  // 0 small maker's logo, 1 large
  double stat_box_w = 0;
  double logo_x = 0, logo_y = 0, post_x = 0, post_y = 0;

  void on_create() override;
  void on_timer(int n) override;
  void on_step() override;
  void on_touch_released(const engine::Touch& t) override;
  void on_draw(engine::Canvas& c) override;
  void on_draw_end(engine::Canvas& c) override;
  void on_scene_end() override;
  void on_view_resize() override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

  void refresh_player() override;
  void refresh_news() override;
  int face() const { return static_cast<int>(image_index); }
  // The hub's signs come first.
  int focus_priority(int) const override { return -1; }

 protected:
  // The details button at the top left and the maker's logo at the top right.
  void touch_regions(std::vector<focus_box>& out) const override;

 private:
  // Reads the save into global_state; false when this is a first start and the intro follows.
  bool load();
  void set_up();
  // What stands where by the view's width: the sign and its posts, the header's logo and box.
  void layout();
  // Taps right of this on the header bar open the maker's page.
  double maker_link_left() const;
  static constexpr double maker_logo_margin = 30;
  void turn_step();

  bool leaving_for_intro_ = false;
  bool was_turning_ = false;
  double turn_rest_ = 0;
};

}  // namespace game
