/*
 * Turns a press on a message box button into the action its `type` names, and lets one press
 * through per box. The Back key and the handler name "press" both end in press(), which leaves at
 * once while `disabled` is set, then plays a sound, acts, and disables every message button in the
 * world. Actions reach the box through `creator_id` and check it for null first. A purchase hands
 * over to `answer`, and its shop page is refreshed later, when the button itself is removed.
 */
#include "widgets/msg_button.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "persistence/save_data.h"
#include "state/game.h"
#include "state/ids.h"
#include "state/web_addresses.h"
#include "widgets/menu_father.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {
const engine::RequiredSprite button_art{"msg_button"};
}  // namespace

namespace {

constexpr double button_width = 256, button_height = 88;

// The shop page each purchase refreshes after it.
int refreshed_page(int action) {
  switch (action) {
    case msg_button::buy_car: return page_shop_car;
    case msg_button::buy_color: return page_shop_color;
    case msg_button::buy_pwrup: return page_shop_pwrups;
    case msg_button::buy_bg: return page_shop_freeway;
    default: return 0;
  }
}

}  // namespace

void enable_all_buttons(engine::World& w, bool enabled) {
  for (auto* b : w.all<msg_button>()) b->disabled = enabled ? 0 : 1;
}

void msg_button::on_create() {
  depth = msg_box_depth - 1;
  hit_width = button_width;
  hit_height = button_height;
  sprite = &button_art.in(world().assets());
}

void msg_button::press() {
  if (disabled) return;
  auto& w = world();
  auto& s = state(w);
  play_ui_sound(w, type > 0 ? sound::press : sound::back);
  msg_box* box = creator_id.get();
  switch (type) {
    case close:
      if (box) box->close_box();
      break;
    case quit:
      w.services().quit();
      break;
    case get_tokens:
      if (auto* page = dynamic_cast<engine::Instance*>(find_page(w, s.current_page))) page->resume();
      if (box) {
        // The timer is set on the box, not on this button. With animation it waits the 0.25 s the
        // box takes to fall; without, it is set to 1 and the box is not closed here.
        if (box->animated()) {
          box->close_box();
          box->set_timer(msg_box::open_tokens, engine::seconds(0.25));
        } else {
          box->set_timer(msg_box::open_tokens, 1);
        }
      }
      break;
    case drive_owned_car: {
      s.selected_car = payload.car;
      // The two lists run parallel, so the index of the owned car gives its colour. With no match
      // the selected colour stays as it was.
      for (size_t k = 0; k < s.cars_owned.size() && k < s.cars_color.size(); ++k)
        if (s.cars_owned[k] == payload.car) {
          s.selected_color = s.cars_color[k];
          break;
        }
      save_data(w).save_active_car(payload.g);
      if (box) box->close_box();
      break;
    }
    case buy_car:
      // The answer reads its payload off this button, so the box may start closing first.
      if (box) box->close_box();
      if (answer) answer(*this);
      break;
    case buy_color:
      if (box) box->close_box();
      if (answer) answer(*this);
      break;
    case buy_pwrup:
      if (box) box->close_box();
      if (answer) answer(*this);
      break;
    case rate_game:
      if (box) box->close_box();
      w.services().open_url(game_site);
      break;
    case buy_bg:
      if (box) box->close_box();
      if (answer) answer(*this);
      break;
    default:
      break;
  }
  // A box answers one press only.
  enable_all_buttons(w, false);
}

void msg_button::on_key_released(engine::Key k) {
  // Back counts as pressing the close button; buttons of other types ignore it.
  if (k == engine::Key::back && type == close && !disabled) press();
}

void msg_button::on_timer(int n) {
  if (n == destroy_later) remove();
}

void msg_button::on_remove() {
  if (world().scene_ending()) return;
  // This depends on the button's type alone, so the page is refreshed after NO as well as after
  // YES. Id 0 and a page that no longer exists are skipped.
  if (const int id = refreshed_page(type))
    if (auto* page = find_page(world(), id)) page->refresh();
}

void msg_button::on_draw(engine::Canvas& c) {
  draw_self(c);
  c.text(text, x, y, ui_text(48));
}

void msg_button::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("type", type);
  f("text", text);
  engine::visit(f, "creator_id", creator_id);
  payload.each_field(f);
}

bool msg_button::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

VELQUORA_REGISTER_KIND(msg_button)

}  // namespace game
