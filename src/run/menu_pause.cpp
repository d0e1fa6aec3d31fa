/*
 * Builds the pause menu from two large buttons and four small ones and keeps handles to them in
 * controls, whose order decides where place_controls puts each. The back stack is awake while the
 * menu exists. on_remove takes the controls away, then suspends the back stack and brings the road
 * layers back.
 */
#include "run/menu_pause.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "freeways/backgrounds.h"
#include "run/button_pause.h"
#include "run/director.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/button.h"
#include "widgets/back_stack.h"
#include "widgets/button_mini.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
const engine::RequiredSprite post_art{"hud_post"};
}  // namespace

void menu_pause::on_create() {
  auto& w = world();
  auto& s = state(w);
  const double H = w.view_height();
  depth = 10;
  auto add = [&](engine::Instance& i) {
    // Lower depths are drawn in front, so the controls cover the posts, which the menu draws at
    // depth 10.
    i.depth = -10;
    if (auto* widget = dynamic_cast<ui_widget*>(&i)) widget->disabled = 0;
    controls.emplace_back(&i);
  };
  // The x of 0 is provisional here and below; place_controls sets it once the list is full.
  auto& resume = w.create<button>(0, H / 2 - 100);
  resume.text = strings(w, text::resume_game);
  resume.action = button::resume_game;
  resume.image_index = 1;
  add(resume);
  auto& help = w.create<button>(0, H / 2);
  help.text = strings(w, text::help);
  help.action = button::help;
  add(help);
  const int types[4] = {button_mini::home, button_mini::challenges, button_mini::sound_effects,
                        button_mini::music_switch};
  for (int k = 0; k < 4; ++k) {
    auto& m = w.create<button_mini>(0, H / 2 + 100);
    m.type = types[k];
    // The switch opens in the state of the setting: volume 0 shows it as off.
    if (m.type == button_mini::sound_effects) m.show_disabled = s.soundfx == 0;
    if (m.type == button_mini::music_switch) m.show_disabled = s.music == 0;
    add(m);
  }
  place_controls();
  for (auto* b : w.all<back_stack>()) b->resume();
  bgs_ultra(w, 0);
}

// Two signs over four small buttons, centred on the view whatever its width.
void menu_pause::place_controls() {
  const double W = world().view_width();
  // Entries 0 and 1 share the centre line; 2 to 5 stand 128 apart. On a view 1280 wide that gives
  // 448, 576, 704 and 832. A control that no longer exists is skipped.
  for (size_t k = 0; k < controls.size(); ++k)
    if (auto* i = controls[k].get()) i->x = k < 2 ? W / 2 : W / 2 - 192 + 128.0 * static_cast<double>(k - 2);
}

void menu_pause::on_remove() {
  auto& w = world();
  for (auto& h : controls)
    if (auto* i = h.get()) i->remove();
  controls.clear();
  // When the whole scene ends there is no run to return to, so the back stack and the layers are
  // left alone.
  if (w.scene_ending()) return;
  for (auto* b : w.all<back_stack>()) b->suspend();
  run_layers(w);
}

void menu_pause::on_draw(engine::Canvas& c) {
  const double W = world().view_width(), H = world().view_height();
  const engine::Sprite& post = post_art.in(world().assets());
  // The posts stand 160 to either side of the centre, stretched 20 times in height.
  for (double px : {W / 2 - 160, W / 2 + 160}) c.sprite(post, 0, px, 0.7 * H, 1, 20);
}

void menu_pause::fields(engine::Fields& f) {
  // The list can be read but not written. A control that is gone reports -1, so the others keep
  // their positions.
  if (f.reading()) {
    auto& ids = f.out()["controls"] = nlohmann::ordered_json::array();
    for (auto& h : controls) ids.push_back(h.get() ? h.id() : -1);
  }
}

VELQUORA_REGISTER_KIND(menu_pause)

void wake_pause_controls(engine::World& w) {
  // These loops go through the world and not through controls, so buttons outside the menu wake
  // too.
  for (auto* i : w.all<button_pause>()) i->resume();
  for (auto* i : w.all<menu_pause>()) i->resume();
  for (auto* i : w.all<button>()) i->resume();
  for (auto* i : w.all<button_mini>()) i->resume();
}

}  // namespace game
