/*
 * Draws the large sign buttons and turns a press into an effect through one switch on `action`.
 * Most branches hand over to the navigation functions; others reach the page host, the pause
 * control, the restart hook or the system browser. The help branch alone edits the page history
 * itself, because the guide can be opened from two different pages.
 */
#include "widgets/button.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "state/ids.h"
#include "widgets/contracts.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"
#include "state/web_addresses.h"

namespace game {

namespace {
constexpr double sign_width = 360, sign_height = 84;

void open_and_turn_sign(engine::World& world, int id) {
  open_page(world, id);
  // The page opens whether or not there is a host; only the turning of the sign needs one.
  if (auto* host = find_host(world)) host->start_sign_turn();
}
}  // namespace

void button::on_create() {
  hit_width = sign_width;
  hit_height = sign_height;
  sprite = world().assets().sprite("button");
}

void button::press() {
  if (disabled) return;
  auto& w = world();
  // Going back is the one action that plays no press sound here.
  if (action != go_back_action) play_ui_sound(w, sound::press);
  switch (action) {
    case go_back_action:
      go_back(w);
      break;
    case start_run:
      if (auto* host = find_host(w)) host->game_started = 1;
      slide_out_page(w, page_main);
      slide_out_page(w, page_play);
      break;
    case help:
      if (w.scene() == "menu_scene") {
        // The guide can follow the main page or the extras page. The one that exists slides out
        // and goes on previous_pages, so that going back has a page to return to.
        if (page_exists(w, page_main)) {
          slide_out_page(w, page_main);
          create_page(w, page_guide);
          state(w).previous_pages.push_back(page_main);
        }
        if (page_exists(w, page_extras)) {
          slide_out_page(w, page_extras);
          create_page(w, page_guide);
          state(w).previous_pages.push_back(page_extras);
        }
        state(w).current_page = page_guide;
      } else if (w.exists<pause_menu>()) {
        open_page_from_run(w, page_guide, false);
      }
      break;
    case shops:
      open_and_turn_sign(w, page_shop);
      break;
    case resume_game:
      for (auto* pause : w.all<pause_control>()) pause->toggle_pause();
      break;
    case more:
      open_and_turn_sign(w, page_extras);
      break;
    case garage:
      open_page(w, page_garage);
      break;
    case play_hub:
      open_page(w, page_play);
      break;
    case car_dealership:
      open_page(w, page_shop_car);
      break;
    case paint_shop:
      open_page(w, page_shop_color);
      break;
    case powerup_store:
      open_page(w, page_shop_pwrups);
      break;
    case freeways:
      open_page(w, page_shop_freeway);
      break;
    case play_again: {
      auto& s = state(w);
      // Fades the music only if it is switched on and has a handle; a negative musicid means there
      // is none.
      if (s.music > 0 && s.musicid >= 0) w.audio().set_gain(s.musicid, 0, 500);
      // The curtain closes the screen and restarts the run.
      if (hooks(w).play_again) hooks(w).play_again(w);
      // press() returns early once this is set, so a second tap cannot call the restart hook again
      // while the curtain closes.
      disabled = 1;
      break;
    }
    case shops_in_run:
      open_page_from_run(w, page_shop_game, false);
      break;
    case challenges:
      open_page(w, page_challenges);
      break;
    case news:
      w.services().open_url(news_page);
      break;
    case credits:
      open_page(w, page_credits);
      break;
    // `action` is a plain int that can be set through fields(), so a number without a case ends
    // here and changes nothing.
    default:
      break;
  }
}

void button::on_draw(engine::Canvas& c) {
  // PLAY points the other way: the arrow sign mirrored.
  const bool mirrored = action == start_run || action == play_hub;
  // A mirrored sign takes frame 1 whatever image_index holds. Only the picture gets the negative x
  // scale; the text is drawn separately and stays readable.
  const int frame = mirrored ? 1 : static_cast<int>(image_index);
  if (sprite) c.sprite(*sprite, frame, x, y, mirrored ? -image_xscale : image_xscale, image_yscale, 0, image_blend, image_alpha);
  else draw_sign(c, x, y, sign_width, sign_height, frame == 1, mirrored, image_alpha);
  c.text(text, x, y, ui_text(36));
}

void button::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("text", text);
  f("action", action);
}

// Lets a press be triggered by name; false tells the caller that the name is not handled here.
bool button::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

VELQUORA_REGISTER_KIND(button)

}  // namespace game
