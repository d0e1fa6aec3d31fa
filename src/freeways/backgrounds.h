// The freeway's three background layers: set-up by freeway and video quality, their scroll
// speeds, and the list of bought freeways.
#pragma once

#include "engine/world.h"

namespace game {

// Rebuilds layers 0..2 for `background` at `vquality`. Below quality 3 only the freeway's own
// image shows. front = 1 (a run driving) puts the upper layers over the cars; front = 0 is for
// menus over the road. True when the director's scenery timer should restart: a run driving on
// a freeway with props.
bool bgs_ultra(engine::World& world, int front);

// Changes the lead layer's speed (add: by amount, else to amount) and lets the other layers
// follow by the freeway's ratios. Returns the lead layer's new speed: callers keep it as gspeed.
double backgrounds_speed(engine::World& world, int freeway, double amount, bool add);

// The layer whose speed is the road's, for `freeway` at the current quality.
int lead_layer(engine::World& world, int freeway);

// The list of bought freeways, rewritten in bbgs and in the save: drops the purchases the rank
// now makes free, then appends the background id `bought` when it is above 0 (-1 only prunes).
void bought_bgs(engine::World& world, int bought);

// Free by rank, or bought.
bool freeway_unlocked(engine::World& world, int background);

}  // namespace game
