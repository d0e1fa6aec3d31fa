// The page stack: opening pages, going back, and what the framework does to the objects beneath
// a page. `current_page` and `previous_pages` of global_state change only here.
#pragma once

#include "engine/world.h"
#include "state/ids.h"

#include <functional>
#include <string>

namespace game {

class menu_page;
class menu_host;

// Back key, BACK and GO BACK: the page in front leaves and the page under it returns; with
// nothing under it at the main menu, the quit question.
void go_back(engine::World& world);

// Opening a page over the one in front: slide_out on it, create the new one, push the id of the
// one it replaces, make the new one current.
void open_page(engine::World& world, int id);
// Opening a page over the pause or game-over page: that page stays, every button and small
// button (and the pause button when asked) stops taking presses, and 0 is pushed.
void open_page_from_run(engine::World& world, int id, bool disable_pause_button);

// Creates the page registered under `id`; nullptr when none is.
engine::Instance* create_page(engine::World& world, int id);
// slide_out on every page of the kind of `id`.
void slide_out_page(engine::World& world, int id);
// The first page of the kind of `id`, if one exists.
menu_page* find_page(engine::World& world, int id);
bool page_exists(engine::World& world, int id);

// Tests put their own pages behind the page ids; an empty function restores the registered ones.
using page_factory = std::function<engine::Instance*(engine::World&, int id)>;
void set_page_factory(page_factory factory);

menu_host* find_host(engine::World& world);
engine::Instance* host_instance(engine::World& world);

// The menus' touch feedback: a large white puff of smoke where a touch was released.
void touch_feedback(engine::World& world, double x, double y);

// A menu sound (sound::press, sound::back, sound::page_arrived) at interface priority.
void play_ui_sound(engine::World& world, int sound);

// The signs and small buttons of what lies beneath a page inside a run (the pause menu's, the
// game-over page's) take presses or not.
void set_run_buttons_disabled(engine::World& world, bool disabled);

}  // namespace game
