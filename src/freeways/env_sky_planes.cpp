#include "freeways/env_sky_planes.h"

#include "engine/kinds.h"

namespace game {

// Pointing down-left it enters from the top, pointing up-left from the bottom.
void env_sky_planes::on_create() {
  env_father::on_create();
  auto& r = world().random();
  image_index = r.irandom_range(0, 2);
  const int speed = r.irandom_range(8, 24);
  image_xscale = image_yscale = r.irandom_range(3, 10) / 10.0;
  image_angle = r.irandom_range(0, 1) == 0 ? r.irandom_range(45, 135) : r.irandom_range(225, 315);
  depth = over_traffic_depth;
  if (image_angle >= 225) {
    y = -128;
    set_motion(speed, 225);
  } else {
    y = world().view_height() + 128;
    set_motion(speed, 135);
  }
}

VELQUORA_REGISTER_KIND(env_sky_planes)

}  // namespace game
