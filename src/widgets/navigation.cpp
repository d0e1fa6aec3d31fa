// Opening a page is always four steps (slide_out the page in front, create the new one, push
// the replaced id, set current_page); only the order of creating and pushing varies between
// openers. Going back pops the stack; a 0 on it stands for the pause or game-over page, which
// stay in the run and are never re-created.
#include "widgets/navigation.h"

#include "engine/kinds.h"
#include "state/audio.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/contracts.h"
#include "widgets/msg_box.h"
#include "widgets/page_ids.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "widgets/ui_widget.h"

#include <cmath>

namespace game {

namespace {
page_factory& factory() {
  static page_factory f;
  return f;
}
}  // namespace

void set_page_factory(page_factory f) { factory() = std::move(f); }

engine::Instance* create_page(engine::World& world, int id) {
  if (factory()) return factory()(world, id);
  const page_maker make = page_maker_of(id);
  return make ? &make(world) : nullptr;
}

void slide_out_page(engine::World& world, int id) {
  if (id == page_in_run) return;
  for (auto* p : world.all<menu_page>())
    if (p->page_id() == id) p->slide_out();
}

menu_page* find_page(engine::World& world, int id) {
  if (id == page_in_run) return nullptr;
  for (auto* p : world.all<menu_page>())
    if (p->page_id() == id) return p;
  return nullptr;
}

bool page_exists(engine::World& world, int id) { return find_page(world, id) != nullptr; }

menu_host* find_host(engine::World& world) { return world.first<menu_host>(); }

engine::Instance* host_instance(engine::World& world) { return dynamic_cast<engine::Instance*>(find_host(world)); }

void menu_host::start_sign_turn() {
  turn_sign = 1;
  old_offset = offset;
  step = std::round((202 - old_offset) / 16);
}

void open_page(engine::World& world, int id) {
  auto& s = state(world);
  slide_out_page(world, s.current_page);
  create_page(world, id);
  s.previous_pages.push_back(s.current_page);
  s.current_page = id;
}

void open_page_from_run(engine::World& world, int id, bool disable_pause_button) {
  auto& s = state(world);
  set_run_buttons_disabled(world, true);
  if (disable_pause_button) set_disabled<pause_control>(world, true);
  s.previous_pages.push_back(page_in_run);
  create_page(world, id);
  s.current_page = id;
}

void go_back(engine::World& world) {
  auto& s = state(world);
  if (!s.previous_pages.empty()) {
    play_ui_sound(world, sound::back);
    slide_out_page(world, s.current_page);
    const int p = s.previous_pages.back();
    s.previous_pages.pop_back();
    if (p == page_in_run) return;
    create_page(world, p);
    s.current_page = p;
    if (p == page_shop || p == page_extras) {
      if (auto* host = host_instance(world)) host->resume();
    }
    if (p == page_main) {
      if (auto* host = find_host(world)) host->start_sign_turn();
    }
    return;
  }
  if (world.count<msg_box>() == 0 && page_exists(world, page_main)) {
    // The only question whose YES stands on the right.
    auto& box = world.create<msg_box>(0, 0);
    box.type = 2;
    box.text = strings(world, text::quit_question);
    box.btn1_text = strings(world, text::no);
    box.btn1_type = 0;
    box.btn2_text = strings(world, text::yes);
    box.btn2_type = 1;
    box.show_box();
  }
}

void set_run_buttons_disabled(engine::World& world, bool disabled) { set_disabled<button, button_mini>(world, disabled); }

void touch_feedback(engine::World& world, double x, double y) {
  world.particles().effect(engine::Particles::Effect::smoke, x, y, true, engine::c_white, true);
}

void play_ui_sound(engine::World& world, int sound) { play_audio(world, false, sound, 50, false); }

}  // namespace game
