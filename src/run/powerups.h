// Power-ups: pickups drop onto the road (pwup), the player car collects them by driving over
// them, instant ones act at once and the others wait in one of up to four slots at the left
// edge (button_pwrup) until a tap fires them or a drag to the left throws them away. Firing
// creates the effect object of the power-up, which runs by itself until it removes itself.
//
// These are the entry points the run's other kinds call; each names its caller.
#pragma once

#include "engine/world.h"

namespace game {

class player_car;
class director;

// The director's creation: `powerups` slots at x = 64, lowest first; the lowest takes the
// bought power-up when `selected_pwrup` is above 0.
void create_powerup_slots(engine::World& world, int powerups, int selected_pwrup);
// The director's pickup timer, and the slide power-up: a pickup chosen at creation.
void create_pickup(engine::World& world);
// The director's debug key P: a pickup carrying the drunk power-up.
void create_debug_pickup(engine::World& world);
// The director's hud_fade_out: every slot fades out and removes itself (not at quality 0).
void slots_fade_out(engine::World& world);
// The player car's death (1) and revival (0); the effects that lock the slots while they run.
void set_slots_disabled(engine::World& world, int disabled);
// The player car's final crash: active shields fade out.
void deactivate_shields(engine::World& world);
// The player car hit a vehicle with inverted controls: drunk driving ends 1 s later.
void sober_up(engine::World& world);
// Rolling pickups take this velocity (revival, slow-downs), or gain dv of it (roll-out).
void set_pickups_speed(engine::World& world, double hspeed);
void add_pickups_speed(engine::World& world, double dv);
// The game-over page and the scene change clear the road.
void remove_pickups(engine::World& world);

// Shared by the effects.
player_car* run_player(engine::World& world);
director* run_director(engine::World& world);
// Sets the road to -speed on every layer and on everything that moves with it.
void apply_road_speed(engine::World& world);

}  // namespace game
