// What the menu framework and its widgets ask of kinds that live in the layers above (the
// main-menu host, the pages, the lists, the game-over page, the run's pause button and pause
// menu, the achievement pop-ups). Those kinds derive from engine::Instance and from the
// interface here; the framework finds them with world.all<...>() or world.first<...>(), so it
// never needs their headers and never looks a kind up by its name.
#pragma once

namespace engine {
class Instance;
}

namespace game {

// Every page of the page stack: the full-screen pages (through menu_father) and the four hubs.
class menu_page {
 public:
  virtual ~menu_page() = default;
  // The page id this page stands for on the stack.
  virtual int page_id() const = 0;
  // Start leaving the screen; the page destroys itself once it is off screen.
  virtual void slide_out() = 0;
  // The page's own refresh after a message box it opened has gone (the dealership's
  // refresh_ownership, the paint shop's refresh_counts, the power-up store's, the
  // freeway shop and the settings page).
  virtual void refresh() {}
};

// The main-menu host game_start, as the framework writes it.
class menu_host {
 public:
  virtual ~menu_host() = default;

  int disabled = 0;        // header taps ignored while a full-screen page is in front
  double offset = 0;       // the sign's tilt; 0 faces the player, 202 is edge-on
  int turn_sign = 0;
  double old_offset = 0;
  double step = 0;
  int game_started = 0;

  // Starts the sign's turn, which shows the face of current_page when edge-on.
  void start_sign_turn();

  virtual void refresh_player() = 0;
  virtual void refresh_news() = 0;
};

// The challenge and achievement lists that the hold-to-scroll arrows move.
class scrolled_list {
 public:
  virtual ~scrolled_list() = default;
  double offset_strings_y = 0;
};

// The game-over page's statistics panel, opened and closed by the details button.
class statistics_panel {
 public:
  virtual ~statistics_panel() = default;
  // How far the panel is open, 0 to 96; it is at rest at either end.
  virtual double panel_opening() const = 0;
  virtual void start_toggle() = 0;
};

// The run's pause button, as the pause menu's buttons and the pages over a run reach it. It is
// a ui_widget: the framework switches its input off under a page opened in a run.
class pause_control {
 public:
  virtual ~pause_control() = default;
  // Pauses a running run or resumes a paused one.
  virtual void toggle_pause() = 0;
  // The sound effects were switched off: the engine loops died with their sound groups, and the
  // button starts them again when the run resumes.
  virtual void engine_sound_lost() = 0;
};

// The pause menu over a paused run (it exists exactly while the menu shows).
class pause_menu {
 public:
  virtual ~pause_menu() = default;
};

// Keeps running while the message box holds everything else (the achievement pop-ups).
class over_message_box {
 public:
  virtual ~over_message_box() = default;
};

}  // namespace game
