// The three background layers of a scene. They tile horizontally always, vertically when asked,
// and scroll by hspeed in the motion phase.
#pragma once

#include <array>

namespace engine {

struct BackgroundLayer {
  int image = -1;  // background number; -1 = none
  bool visible = false;
  bool front = false;  // drawn over the instances
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  bool vtiled = false;
  double hspeed = 0;
  int color = 16777215;
  double alpha = 1;
};

using Layers = std::array<BackgroundLayer, 3>;

}  // namespace engine
