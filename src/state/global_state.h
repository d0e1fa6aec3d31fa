// The one process-wide record of game state: settings, progress read from the save file, the
// counters of the run being played and the player's car. It outlives every scene and is never
// saved as a whole; the save layer writes chosen fields as they change.
#pragma once

#include "engine/fields.h"
#include "engine/handle.h"

#include <string>
#include <vector>

namespace game {

class player_car;

constexpr int white = 16777215;

struct global_state {
  double speed = 10;
  int play_time = 0;
  engine::Handle<engine::Instance> player_id;
  int health = 1;
  int score = 0;
  int score_bonus = 0;  // points the score bonuses added
  int score_cars_avoided = 0;
  int score_cars_destroyed = 0;
  int lives = -1;
  int vquality = 3;
  int music = 10;
  int soundfx = 10;
  int musicid = -1;
  std::string language = "en";
  std::string speed_m = "mph";
  int tokens = 0;
  std::vector<std::string> cars;
  std::vector<std::string> cars_owned;
  std::vector<int> cars_color;
  std::string selected_car;
  int selected_color = white;
  int selected_pwrup = 0;
  int player_level = 1;
  int player_xp = 0;
  int record = 0;
  int max_rank = 0;
  std::vector<int> list_achievement = std::vector<int>(10, 0);
  int background = 0;
  int current_bg = 0;
  // The freeways bought; empty stands for "none bought" (shown as the number 0).
  std::vector<int> bbgs;
  double bg1_x = 0;
  int current_page = 0;
  std::vector<int> previous_pages;

  // Every field by its name, for the scenario harness.
  void fields(engine::Fields& f);
};

}  // namespace game
