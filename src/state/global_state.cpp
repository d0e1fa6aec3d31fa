/*
 * Publishes the game state to an engine::Fields visitor, one call per member, each under a string
 * name. Plain members are handed over directly, while player_id goes through engine::visit because
 * it is a handle. The list of bought freeways needs its own getter and setter, since it has two
 * outward forms: the number 0 or an array.
 */
#include "state/global_state.h"

namespace game {

void global_state::fields(engine::Fields& f) {
  f("speed", speed);
  f("play_time", play_time);
  engine::visit(f, "player_id", player_id);
  f("health", health);
  f("score", score);
  f("score_bonus", score_bonus);
  f("score_cars_avoided", score_cars_avoided);
  f("score_cars_destroyed", score_cars_destroyed);
  f("lives", lives);
  f("vquality", vquality);
  f("music", music);
  f("soundfx", soundfx);
  f("musicid", musicid);
  f("language", language);
  f("speed_m", speed_m);
  f("tokens", tokens);
  f("cars", cars);
  f("cars_owned", cars_owned);
  f("cars_color", cars_color);
  f("selected_car", selected_car);
  f("selected_color", selected_color);
  f("selected_pwrup", selected_pwrup);
  f("player_level", player_level);
  f("player_xp", player_xp);
  f("record", record);
  f("max_rank", max_rank);
  f("list_achievement", list_achievement);
  f("background", background);
  f("current_bg", current_bg);
  // "None bought" shows as the number 0, the form the save file and the harness use.
  f.property(
      "bbgs", [&] { return bbgs.empty() ? nlohmann::ordered_json(0) : nlohmann::ordered_json(bbgs); },
      [&](const nlohmann::json& v) {
        // Compared as a double, so 0 and 0.0 both clear the list. An empty array also empties it,
        // and reads back as 0. Other numbers, strings and booleans report an error and leave bbgs
        // as it was.
        if (v.is_number() && v.get<double>() == 0)
          bbgs.clear();
        else if (v.is_array())
          bbgs = v.get<decltype(bbgs)>();
        else
          f.set_error("bad value for bbgs: expected 0 or a list of freeway numbers");
      });
  f("bg1_x", bg1_x);
  f("current_page", current_page);
  f("previous_pages", previous_pages);
}

}  // namespace game
