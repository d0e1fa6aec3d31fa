#include "app/run_hooks.h"

#include "engine/world.h"
#include "pages/menu_gameover.h"
#include "pages/menu_guide.h"
#include "progression/achievements.h"
#include "progression/challenges.h"
#include "run/director.h"
#include "run/close_to_black.h"
#include "shops/save_life.h"
#include "shops/wallet.h"
#include "state/game.h"

namespace app {

void connect_run_hooks(game::run_hooks& hooks) {
  hooks.check_challenges = [](engine::Instance& d) { game::check_challenges(static_cast<game::director&>(d)); };
  hooks.close_challenge_popups = [](engine::World& w) { game::close_challenge_popups(w); };
  hooks.unlock_achievement = [](engine::World& w, int n) { game::unlock_achievement_once(w, n); };
  hooks.add_tokens = [](engine::World& w, int amount) { game::change_tokens(w, amount, true); };
  hooks.last_hit = [](engine::World& w) {
    if (game::state(w).tokens >= game::save_life_price) w.create<game::save_life>(0, 0);
  };
  hooks.run_over = [](engine::World& w) { w.create<game::menu_gameover>(0, 0); };
  hooks.play_again = [](engine::World& w) { w.create<game::close_to_black>(0, 0); };
  // The road behind the closed curtain is cleared for the next run, the results page first.
  hooks.play_again_closed = [](engine::World& w) {
    for (auto* page : w.all<game::menu_gameover>()) page->remove();
  };
  // A guide still fading out over the pause menu goes with it: left behind, its close would run
  // on under the next pause and leave the run asleep.
  hooks.pause_left = [](engine::World& w) {
    for (auto* g : w.all<game::menu_guide>()) g->remove();
  };
}

}  // namespace app
