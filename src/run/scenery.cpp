/*
 * Picks what appears along the road and creates it in the director's world. spawn_scenery re-arms
 * its own timer, then uses the director's background id to choose the props, with a random draw
 * where a freeway has several. spawn_puddle asks the director for a lane and creates one of two
 * puddle kinds there. Random numbers come from the world's generator, so both functions advance
 * the same sequence.
 */
#include "run/scenery.h"

#include "freeways/env_airport_planes.h"
#include "freeways/env_city_banner.h"
#include "freeways/env_city_crossroad_bg.h"
#include "freeways/env_city_crossroad_fg.h"
#include "freeways/env_city_manhole.h"
#include "freeways/env_citypark_bus_stop.h"
#include "freeways/env_citypark_powerline.h"
#include "freeways/env_paper_big.h"
#include "freeways/env_paper_small.h"
#include "freeways/env_race_banner.h"
#include "freeways/env_racetrack_skid_marks.h"
#include "freeways/env_railroad_train.h"
#include "freeways/env_sky_planes.h"
#include "freeways/env_starstage_stuff.h"
#include "freeways/env_toy_finishline.h"
#include "freeways/env_toy_sides.h"
#include "freeways/env_toy_tracks.h"
#include "run/env_oilpuddle.h"
#include "run/env_waterpuddle.h"
#include "run/director.h"
#include "state/game.h"

namespace game {

void spawn_scenery(director& d) {
  auto& w = d.world();
  auto& r = w.random();
  // Armed before the switch, so the timer keeps running on backgrounds that create nothing. The
  // wait is 2 to 8 seconds plus a tenth of a second per unit of speed: at speed 20 it is 4 to 10
  // seconds.
  d.set_timer(director::scenery_timer, engine::seconds(r.irandom_range(2, 8) + state(w).speed * 0.1));
  // Props are placed by the view's size; the port and the view are the same on the desktop.
  const double PW = w.view_width(), PH = w.view_height();
  switch (d.background) {
    case 7:  // quiet road
      switch (r.irandom_range(0, 3)) {
        case 0: w.create<env_city_banner>(PW + 64, PH / 2); break;
        case 1: w.create<env_citypark_powerline>(PW + 64, PH / 2); break;
        case 2: w.create<env_city_manhole>(PW + 64, 0); break;
        default: w.create<env_citypark_bus_stop>(PW + 240, PH - 46); break;
      }
      break;
    case 8:  // racetrack
      if (r.irandom_range(0, 1) == 0) w.create<env_race_banner>(PW + 64, PH / 2);
      else w.create<env_racetrack_skid_marks>(PW + 128, 0);
      break;
    case 9:   // city
    case 10:  // street circuit
      switch (r.irandom_range(0, 2)) {
        case 0: w.create<env_city_banner>(PW + 64, PH / 2); break;
        case 1:
          // Foreground and background are two instances of one crossroad, so both need the same x
          // and y to line up.
          w.create<env_city_crossroad_fg>(PW + 240, 368);
          w.create<env_city_crossroad_bg>(PW + 240, 368);
          break;
        default: w.create<env_city_manhole>(PW + 40, 0); break;
      }
      break;
    case 11:  // railroads
      // Starts 256 units left of the view rather than beyond the right edge, at y 0 or 720 with
      // equal chance.
      w.create<env_railroad_train>(-256, r.irandom_range(0, 1) == 0 ? 0 : 720);
      break;
    case 18:  // airport
      w.create<env_airport_planes>(-256, PH / 2);
      break;
    case 23:  // on paper
      if (r.irandom_range(0, 1) == 0) w.create<env_paper_big>(PW + 256, r.irandom_range(0, static_cast<int>(PH)));
      else w.create<env_paper_small>(PW + 128, PH);
      break;
    case 24:  // deep space
      w.create<env_starstage_stuff>(PW + 128, 752);
      break;
    case 28:  // racing game
      switch (r.irandom_range(0, 2)) {
        case 0: w.create<env_toy_tracks>(PW + 256, PH / 2); break;
        case 1: w.create<env_toy_sides>(PW + 128, PH); break;
        default: w.create<env_toy_finishline>(PW + 128, PH / 2); break;
      }
      break;
    case 29:  // in the sky
      // Starts outside the top right corner, 256 units beyond both edges.
      w.create<env_sky_planes>(PW + 256, -256);
      break;
    default:
      break;
  }
}

env_father& spawn_puddle(director& d) {
  const int lane = d.choose_puddle_lane();
  auto& w = d.world();
  if (w.random().irandom_range(0, 1) == 0) return w.create<env_oilpuddle>(0, lane);
  return w.create<env_waterpuddle>(0, lane);
}

}  // namespace game
