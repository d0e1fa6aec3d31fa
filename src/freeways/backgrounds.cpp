/*
 * Fills and scrolls a freeway's three background layers from two tables keyed by background id,
 * and maintains the list of bought freeways. bgs_ultra writes images and placement and resets the
 * side layers' speeds; a later backgrounds_speed call sets one lead layer and derives the others
 * from it. Both tables count only at quality 3; otherwise layer 0 shows and leads alone. The
 * purchase functions compare a freeway's bgs_list position with max_rank to tell what rank already
 * gives for free.
 */
#include "freeways/backgrounds.h"

#include "state/freeway_catalogue.h"
#include "persistence/save_data.h"
#include "state/game.h"

#include <optional>
#include <vector>

namespace game {

namespace {

struct side_layer {
  int image = -1;  // -1: the layer stays empty
  bool x_from_bg1 = false;
  double y = 0;
  double xscale = 1;
  bool vtiled = false;
  double hspeed = 0;
  bool front = false;  // over the cars while a run drives
};

// background is the lookup key and road_image is what layer 0 shows; the two differ for 11, 24 and
// 29.
struct layer_setup {
  int background;
  int road_image;
  side_layer upper, lower;  // layers 1 and 2
  bool scenery;
};

// At quality 3. Freeways with only their own image and props have empty side layers.
const layer_setup setups[] = {
    // bg  road  layer 1                                   layer 2                                    props
    {0, 0, {1, false, -16, 1, false, 0, true}, {1, false, 608, 1, false, 0, true}, false},
    {2, 2, {3, true, 2, 4, true, -1, false}, {3, true, 4, 8, true, -1, true}, false},
    {4, 4, {5, false, 0, 1, false, 0, false}, {6, false, 625, 1, false, 0, false}, false},
    {7, 7, {}, {}, true},
    {8, 8, {}, {}, true},
    {9, 9, {}, {}, true},
    {10, 10, {}, {}, true},
    {11, 12, {13, false, 0, 1, false, 0, true}, {14, false, 648, 1, false, 0, true}, true},
    {15, 15, {17, false, -45, 1, false, 0, true}, {17, false, 575, 1, false, 0, true}, false},
    {18, 18, {20, false, 20, 1, false, 0, true}, {21, false, 506, 1, false, 0, true}, true},
    {22, 22, {1, false, -16, 1, false, 0, true}, {1, false, 608, 1, false, 0, true}, false},
    {23, 23, {}, {}, true},
    {24, 25, {26, false, 0, 1, true, 0, false}, {27, false, 0, 1, false, 0, false}, true},
    {28, 28, {}, {}, true},
    {29, 30, {31, false, 0, 1, false, 0, false}, {32, false, 0, 1, false, 0, false}, true},
};

const layer_setup* setup_of(int background) {
  for (const layer_setup& s : setups)
    if (s.background == background) return &s;
  return nullptr;
}

struct speed_ratio {
  double scale, offset;
};
struct speed_rule {
  int background;
  int lead;
  // The entry at the lead's own index is never applied.
  speed_ratio layer[3];  // each layer = lead * scale + offset
};

// Freeway 2 with its lead at -10 gives layer 1 -10 * 1.2 - 1 = -13 and layer 2 -12. Freeways 24
// and 29 are led by layer 2 and the others trail it: at -20, freeway 24 gets -2 and -4.
const speed_rule speed_rules[] = {
    // bg lead  layer 0      layer 1        layer 2
    {0, 0, {{1, 0}, {1.1, 0}, {1.1, 0}}},
    {15, 0, {{1, 0}, {1.1, 0}, {1.1, 0}}},
    {22, 0, {{1, 0}, {1.1, 0}, {1.1, 0}}},
    {2, 0, {{1, 0}, {1.2, -1}, {1.1, -1}}},
    {4, 0, {{1, 0}, {0.9, 0}, {0.9, 0}}},
    {11, 0, {{1, 0}, {1, 0}, {1, 0}}},
    {18, 0, {{1, 0}, {1, 0}, {1, 0}}},
    {24, 2, {{0.1, 0}, {0.2, 0}, {1, 0}}},
    {29, 2, {{0.2, 0}, {0.3, 0}, {1, 0}}},
};

const speed_rule* speed_rule_of(engine::World& world, int freeway) {
  // At other qualities layers 1 and 2 are hidden, so even a freeway led by layer 2 has to fall
  // back to layer 0.
  if (state(world).vquality != 3) return nullptr;
  for (const speed_rule& r : speed_rules)
    if (r.background == freeway) return &r;
  return nullptr;
}

// Relies on the caller having reset the layer: an empty entry returns at once and leaves it
// hidden.
void apply_side(engine::BackgroundLayer& l, const side_layer& s, double bg1_x, bool front) {
  if (s.image < 0) return;
  l.image = s.image;
  l.visible = true;
  l.x = s.x_from_bg1 ? bg1_x : 0;
  l.y = s.y;
  l.xscale = s.xscale;
  l.vtiled = s.vtiled;
  l.hspeed = s.hspeed;
  l.front = front && s.front;
}

}  // namespace

bool bgs_ultra(engine::World& world, int front) {
  const auto& s = state(world);
  auto& layers = world.layers();
  layers[0].image = s.background;
  layers[0].visible = true;
  // apply_side skips empty entries and the early returns below bypass it; without this reset the
  // previous freeway's side images would stay visible. Layer 0 keeps its hspeed.
  for (int i = 1; i <= 2; ++i) {
    auto& l = layers[static_cast<size_t>(i)];
    l.image = -1;
    l.visible = false;
    l.front = false;
    l.x = l.y = 0;
    l.xscale = l.yscale = 1;
    l.vtiled = false;
    l.hspeed = 0;
  }
  layers[1].color = engine::c_white;
  if (s.vquality != 3) return false;

  const layer_setup* setup = setup_of(s.background);
  if (!setup) return false;
  // Replaces the image set above: freeway 11 shows 12 here, but 11 at lower qualities.
  layers[0].image = setup->road_image;
  apply_side(layers[1], setup->upper, s.bg1_x, front == 1);
  apply_side(layers[2], setup->lower, s.bg1_x, front == 1);
  return setup->scenery && front == 1;
}

int lead_layer(engine::World& world, int freeway) {
  const speed_rule* r = speed_rule_of(world, freeway);
  return r ? r->lead : 0;
}

double backgrounds_speed(engine::World& world, int freeway, double amount, bool add) {
  auto& layers = world.layers();
  const speed_rule* r = speed_rule_of(world, freeway);
  auto& lead = layers[static_cast<size_t>(r ? r->lead : 0)];
  lead.hspeed = add ? lead.hspeed + amount : amount;
  const double v = lead.hspeed;
  // Followers are recomputed from v, not moved by amount, so repeated adds cannot pull them off
  // their ratios. Without a rule they keep the speed they have.
  if (r)
    for (int i = 0; i < 3; ++i)
      if (i != r->lead) layers[static_cast<size_t>(i)].hspeed = v * r->layer[i].scale + r->layer[i].offset;
  return v;
}

bool freeway_unlocked(engine::World& world, int background) {
  const auto& s = state(world);
  if (bgs_list(background, false) <= s.max_rank) return true;
  for (int b : s.bbgs)
    if (b == background) return true;
  return false;
}

}  // namespace game

namespace game {

void bought_bgs(engine::World& world, int bought) {
  auto& s = state(world);
  // A copy, because the old size is still needed for the save after bbgs is replaced.
  const std::vector<int> old = s.bbgs;
  const int max_rank = s.max_rank;

  // Purchases the rank has made free drop out; a dropped entry before a kept one stays as 0
  // (the forest, free anyway) so the kept ones keep their index.
  size_t kept_end = 0;
  std::vector<int> kept(old.size(), 0);
  // With 7, 9 and 10 bought and only 9 still above the rank, the result is 0, 9: a 0 holds the
  // first slot and the resize cuts the last.
  for (size_t i = 0; i < old.size(); ++i)
    if (bgs_list(old[i], false) > max_rank) {
      kept[i] = old[i];
      kept_end = i + 1;
    }
  kept.resize(kept_end);

  std::vector<int> kept_positions;
  for (int background : kept) kept_positions.push_back(bgs_list(background, false));
  s.bbgs = kept;
  std::optional<int> bought_position;
  // Appended after kept_positions is filled, so the new purchase reaches the save only through
  // bought_position.
  if (bought > 0) {
    s.bbgs.push_back(bought);
    bought_position = bgs_list(bought, false);
  }
  save_data(world).save_bought_freeways(static_cast<int>(old.size()), kept_positions, bought_position);
}

}  // namespace game
