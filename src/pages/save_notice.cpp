/*
 * Maps the outcome of a load to a text id and shows that text in a band at the bottom of the
 * screen. The widget takes its id from the Game context when created, so the id must be stored
 * there first.
 */
#include "pages/save_notice.h"

#include "engine/canvas.h"
#include "engine/fields.h"
#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/ui_draw.h"

namespace game {

namespace {

using text::save_unreadable, text::save_other_copy, text::save_afresh, text::save_from_backup;

// In front of every page and pop-up of the menus.
constexpr double notice_depth = -100000;
constexpr double shown_once = 12;  // seconds a damage notice stays

bool held(int id) { return id == save_unreadable || id == save_other_copy; }

}  // namespace

// The order is the priority: a held save hides the damage results, and starting afresh hides a
// recovery from backup.
int save_notice_text(const load_result& r) {
  if (r.held == engine::IniStorage::Hold::unreadable) return save_unreadable;
  if (r.held == engine::IniStorage::Hold::other_copy) return save_other_copy;
  if (r.started_from_defaults_after_damage) return save_afresh;
  if (r.recovered_from_backup) return save_from_backup;
  return 0;
}

void save_notice::on_create() {
  depth = notice_depth;
  text_id = static_cast<Game*>(world().context())->save_notice;
  text = strings(world(), text_id);
  // Held notices get no timer and so do not remove themselves.
  if (!held(text_id)) set_timer(fade, engine::seconds(shown_once));
}

void save_notice::on_timer(int n) {
  if (n != fade) return;
  // Clears the shared id too, so that a notice created later does not pick up the old text.
  static_cast<Game*>(world().context())->save_notice = 0;
  remove();
}

void save_notice::on_draw_screen(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  engine::TextStyle st = ui_text(26);
  st.wrap_width = W - 120;
  // The band grows with the wrapped text: 28 extra units give a margin of 14 above and below.
  const double h = c.text_height(text, st) + 28;
  c.rectangle(0, H - h, W, H, engine::c_black, 0.8, false);
  c.text(text, W / 2, H - h + 14, st);
}

void save_notice::fields(engine::Fields& f) {
  f("text_id", text_id);
  f("text", text);
}

VELQUORA_REGISTER_KIND(save_notice)

}  // namespace game
