// What the director's spawn timers put on the road. Each takes its lane from the director's
// lane rule and returns the new vehicle.
#pragma once

namespace game {

class director;
class other_cars;
class service_cars;
class service_trucks;
class tir_trucks;
class car_bus;
class car_limo;

other_cars& spawn_other_cars(director& d);
// An ordinary car with a trailer hooked behind it.
other_cars& spawn_trailer_car(director& d);
service_cars& spawn_service_cars(director& d);
service_trucks& spawn_service_trucks(director& d);
tir_trucks& spawn_tir_trucks(director& d);
car_bus& spawn_car_bus(director& d);
car_limo& spawn_car_limo(director& d);

}  // namespace game
