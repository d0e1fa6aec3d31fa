/*
 * Creates each traffic vehicle through one template, which asks the director for a lane and passes
 * it as y.
 */
#include "run/traffic_spawn.h"

#include "run/car_bus.h"
#include "run/car_limo.h"
#include "run/director.h"
#include "run/other_cars.h"
#include "run/service_cars.h"
#include "run/service_trucks.h"
#include "run/tir_trucks.h"

namespace game {

namespace {

// Every kind places itself just beyond the right edge; the lane is the director's.
template <class T>
T& spawn(director& d) {
  // The lane is chosen once per call, before the vehicle exists; the x of 0 is only a placeholder.
  const int lane = d.choose_vehicle_lane();
  return d.world().create<T>(0, lane);
}

}  // namespace

other_cars& spawn_other_cars(director& d) { return spawn<other_cars>(d); }

other_cars& spawn_trailer_car(director& d) {
  other_cars& car = spawn<other_cars>(d);
  // Hooked on after creation, so the car already has its lane when the trailer joins.
  car.attach_trailer();
  return car;
}

service_cars& spawn_service_cars(director& d) { return spawn<service_cars>(d); }
service_trucks& spawn_service_trucks(director& d) { return spawn<service_trucks>(d); }
tir_trucks& spawn_tir_trucks(director& d) { return spawn<tir_trucks>(d); }
car_bus& spawn_car_bus(director& d) { return spawn<car_bus>(d); }
car_limo& spawn_car_limo(director& d) { return spawn<car_limo>(d); }

}  // namespace game
