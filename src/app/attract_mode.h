// --autoplay: the game plays itself, the whole of it, as a person at the screen would and only
// through touches: it waits out the logo, taps through the intro's pages once each is typed,
// picks a first car, presses PLAY on the main menu, leaves the run to the built-in driver, and on
// the game-over page presses PLAY AGAIN, for as long as the program runs. It answers a message
// box with its closing button and resumes a paused run. A tap is down one frame and up the next,
// after a moment's look at a widget that has come to rest.
//
// The person takes over with any press of their own (the session calls hand_back): from then on
// the game is theirs.
#pragma once

#include "engine/world.h"

#include <map>
#include <optional>
#include <utility>

namespace app {

class AttractMode {
 public:
  // Looks at the world and queues this frame's touches; the session calls it before each frame.
  void step(engine::World& world);
  // Lifts whatever finger is down and switches the built-in driver off.
  void hand_back(engine::World& world);

  // How long a person looks at what they are about to press.
  static constexpr int look_frames = 45;
  // After a tap, before looking for the next thing to press.
  static constexpr int settle_frames = 20;

 private:
  struct Target {
    double x = 0, y = 0;
    int id = -1;  // the instance tapped; -1 for a tap anywhere
  };
  std::optional<Target> target(engine::World& world);
  // Whether an instance stood at (x, y) on the frame before as well.
  bool at_rest(int id, double x, double y) const;
  void tap_down(engine::World& world, double x, double y);

  std::map<int, std::pair<double, double>> seen_, seen_before_;
  int looking_at_ = -2;  // the target's id being looked at; -2 none
  int looked_ = 0;       // frames it has been looked at
  int settle_ = 0;
  bool finger_down_ = false;
  double finger_x_ = 0, finger_y_ = 0;
};

}  // namespace app
