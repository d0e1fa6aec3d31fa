// What a run asks of the layers above it, and what the menu widgets ask of the run. Challenges,
// achievements, the wallet, the save-life offer, the game-over page and the guide live higher up
// than the run, and the run higher up than the widgets; the app connects these when it builds a
// session, so each side reports what happens without knowing who answers. An unconnected hook
// does nothing.
#pragma once

#include <functional>

namespace engine {
class Instance;
class World;
}  // namespace engine

namespace game {

struct run_hooks {
  std::function<void(engine::Instance& director)> check_challenges;  // the challenge timer
  std::function<void(engine::World&)> close_challenge_popups;        // the final crash
  std::function<void(engine::World&, int n)> unlock_achievement;     // achievement n, once
  std::function<void(engine::World&, int amount)> add_tokens;        // the tokens cheat key
  std::function<void(engine::World&)> last_hit;                      // the save-life offer
  std::function<void(engine::World&)> run_over;                      // the car has rolled out
  std::function<void(engine::World&)> pause_left;                    // pages over the pause go
  std::function<void(engine::World&)> play_again;                    // PLAY AGAIN: the curtain
  std::function<void(engine::World&)> play_again_closed;             // the curtain has closed
};

}  // namespace game
