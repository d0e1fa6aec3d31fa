/*
 * Settles a finished run and shows its results over the dimmed road. Creation does all the
 * accounting at once: it clears the traffic, compares rank and score with the player's bests, adds
 * the experience, saves, and pays the tokens. The steps after that only animate the dimming, the
 * experience bar and the details panel, and drawing reads the fields they change. The buttons and
 * the news badge are separate instances held by handles, so this page has to move and remove them
 * itself.
 */
#include "pages/menu_gameover.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "freeways/backgrounds.h"
#include "persistence/save_data.h"
#include "progression/progression_art.h"
#include "progression/ranks.h"
#include "pages/unlock_goods.h"
#include "run/car_father.h"
#include "run/director.h"
#include "run/player_car.h"
#include "run/pwup.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "state/ids.h"
#include "state/run_frame.h"
#include "text/format_real.h"
#include "text/strings.h"
#include "widgets/back_stack.h"
#include "widgets/button.h"
#include "widgets/button_mini.h"
#include "widgets/ui_draw.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr double dim_alpha = 0.7;
// Half the panel's height when open, and its growth per step: 96 / 8 = 12 steps to open or close.
constexpr double panel_open = 96, panel_step = 8;
}  // namespace

// Three quarters of free goes outside each column, the rest between them. A view 1280 wide has
// free = 192, which puts the columns at 336 and 880; at 896 they stand at 192 and 640.
double menu_gameover::column_left() const {
  const double free = (world().view_width() - 896) / 2.0;
  return 0.75 * free + 192;
}

double menu_gameover::column_right() const {
  const double W = world().view_width(), free = (W - 896) / 2.0;
  return W - 0.75 * free - 256;
}

void menu_gameover::on_create() {
  auto& w = world();
  auto& s = state(w);
  depth = -5000;

  text_score = strings(w, text::score);
  text_avoided = strings(w, text::avoided);
  text_destroyed = strings(w, text::destroyed);
  text_time = strings(w, text::time);
  text_speed = strings(w, text::max_speed);
  level = s.player_level;
  xp = s.player_xp;

  // The traffic and the pickups leave the road behind the results.
  for (auto* i : w.all<car_father>()) i->remove();
  for (auto* i : w.all<pwup>()) i->remove();
  bgs_ultra(w, 0);
  if (auto* d = w.first<director>()) d->set_timer(director::scenery_timer, 0);
  if (auto* car = w.first<player_car>()) car->set_timer(player_car::wreck_smoke_timer, 0);

  // Must not be zero, since on_step grows it by multiplying.
  fade_y = 2;
  dimmed = 0;
  place_controls();

  if (s.music > 0 && s.musicid >= 0) {
    // Scales the player's own setting: 10 becomes a gain of 0.4, and 5 becomes 0.2.
    w.audio().set_gain(s.musicid, 0.4 * s.music / 10.0, 500);
    w.audio().set_pitch(s.musicid, 0.7);
  }

  score = s.score;
  rank = rank_of_score(score);
  rank_name = strings(w, text::rank_names + rank);
  tokens_won = ranks[static_cast<size_t>(rank)].tokens;

  // Created before the comparisons below, because they record their findings on it.
  auto& news = w.create<unlock_goods>(column_right(), w.view_height() / 2.0 + 150);
  news.depth = depth - 1;
  badge = &news;

  // Equalling the old best is not news; the same holds for the record below.
  if (rank > s.max_rank) {
    s.max_rank = rank;
    save_data(w).save_rank(rank);
    bought_bgs(w, -1);
    ++news.new_stuff;
    news.new_rank = 1;
  }
  if (score > s.record) {
    s.record = score;
    save_data(w).save_record(score);
    ++news.new_stuff;
    news.new_high_score = 1;
  }

  // Takes the level and experience from before the run and returns the new ones, along with the
  // bar's start and end lengths.
  const experience_result e = place_experience(level, xp, score);
  level = e.level;
  xp = e.xp;
  if (e.levels_gained > 0) {
    ++news.new_stuff;
    news.new_exp_level = 1;
  }
  bar_old = bar_lengh = e.bar_old;
  bar_new = e.bar_new;
  // Dividing by F makes the bar fill in F steps however far it has to go.
  bar_step = (bar_new - bar_old) / engine::F;

  s.player_level = level;
  s.player_xp = xp;
  {
    // The state above and the save must both get the new values, or the next load would bring back
    // the old level.
    save_data save(w);
    save.save_player_level(level);
    save.save_player_xp(xp);
  }
  // Waits until rank, record and level have all been checked, so new_stuff is complete, at most 3.
  if (news.new_stuff > 0) news.start_badge();

  avoided = s.score_cars_avoided;
  destroyed = s.score_cars_destroyed;
  seconds = s.play_time;
  max_speed = speed_readout(s.speed, s.speed_m);
  // Any unit other than mph is labelled km/h.
  text_speed += s.speed_m == "mph" ? " (mph):" : " (km/h):";

  details_opening = 0;
  details_direction = 0;
  details_text = 0;

  if (tokens_won > 0) change_tokens(w, tokens_won, true);

  for (auto* i : w.all<back_stack>()) i->resume();
}

void menu_gameover::place_controls() {
  auto& w = world();
  const double H = w.view_height() / 2.0, xr = column_right();
  // Makes one large button in the right column and keeps a handle to it for moving and removal.
  auto big = [&](double y, int text, int action, int frame) {
    auto& b = w.create<button>(xr, y);
    b.text = strings(w, text);
    b.action = action;
    b.image_index = frame;
    b.disabled = 0;
    b.depth = depth - 1;
    big_buttons.emplace_back(&b);
  };
  big(H - 154, text::play_again, button::play_again, 1);
  big(H - 50, text::shops, button::shops_in_run, 0);
  const int types[4] = {button_mini::home, button_mini::achievements, button_mini::challenges, button_mini::details};
  for (int k = 0; k < 4; ++k) {
    // Offsets of -192, -64, 64 and 192 centre the four buttons on the column.
    auto& m = w.create<button_mini>(xr - 192 + 128 * k, H + 50);
    m.type = types[k];
    m.disabled = 0;
    m.depth = depth - 1;
    small_buttons.emplace_back(&m);
  }
}

// The right column follows the view's width; its buttons and the news badge go with it.
void menu_gameover::on_view_resize() {
  // Only x is set, so buttons shifted by an open details panel keep their height.
  const double xr = column_right();
  for (auto& h : big_buttons)
    if (auto* i = h.get()) i->x = xr;
  // The index gives the slot, so this must match the spacing and order used in place_controls.
  for (size_t k = 0; k < small_buttons.size(); ++k)
    if (auto* i = small_buttons[k].get()) i->x = xr - 192 + 128.0 * static_cast<double>(k);
  if (auto* b = badge.get()) b->x = xr;
}

void menu_gameover::on_remove() {
  for (auto& h : big_buttons)
    if (auto* i = h.get()) i->remove();
  for (auto& h : small_buttons)
    if (auto* i = h.get()) i->remove();
  if (auto* b = badge.get()) b->remove();
}

// Does nothing while the panel is moving, so a direction is chosen only from fully closed or fully
// open.
void menu_gameover::start_toggle() {
  if (details_direction != 0) return;
  if (details_opening <= 0) details_direction = 1;
  else if (details_opening >= panel_open) details_direction = -1;
}

// The buttons go up and the badge down by the same amount, making room between them; a negative dy
// brings them back together.
void menu_gameover::move_controls(double dy) {
  for (auto& h : big_buttons)
    if (auto* i = h.get()) i->y -= dy;
  for (auto& h : small_buttons)
    if (auto* i = h.get()) i->y -= dy;
  if (auto* b = badge.get()) b->y += dy;
}

void menu_gameover::on_step() {
  auto& w = world();
  if (!dimmed) {
    // In a view 720 high, 2 grows past the half height of 360 on the seventh step.
    fade_y *= 2.1;
    if (fade_y >= w.view_height() / 2.0) {
      fade_y = w.view_height() / 2.0;
      dimmed = 1;
      // The dimmed flag is already set, so the HUD is told once.
      if (auto* d = w.first<director>()) d->hud_fade_out();
    }
  }

  // The minimum stops the last step from overshooting; a bar with nothing to gain stays where it
  // is.
  if (bar_lengh < bar_new) bar_lengh = std::min(bar_new, bar_lengh + bar_step);

  if (details_direction != 0) {
    const double before = details_opening;
    details_opening = std::clamp(details_opening + details_direction * panel_step, 0.0, panel_open);
    // Passes on the change after clamping, so that opening and closing add up to zero and the
    // controls return to their places.
    move_controls(details_opening - before);
    if (details_opening >= panel_open) {
      details_direction = 0;
      // The text shows only at full size; the first closing step takes it away again, before the
      // panel is too small for it.
      details_text = 1;
    } else if (details_opening <= 0) {
      details_direction = 0;
    } else {
      details_text = 0;
    }
  }
}

void menu_gameover::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), VH = w.view_height(), H = VH / 2.0;
  // Until the two bands meet in the middle they are drawn apart; afterwards one rectangle covers
  // the view.
  if (dimmed) {
    c.rectangle(0, 0, W, VH, engine::c_black, dim_alpha, false);
  } else {
    c.rectangle(0, 0, W, fade_y, engine::c_black, dim_alpha, false);
    c.rectangle(0, VH - fade_y, W, VH, engine::c_black, dim_alpha, false);
  }

  const double xl = column_left(), xr = column_right();
  draw_post(w, c, xl, VH, VH - (H + 200));
  draw_post(w, c, xr - 150, VH, VH - H);
  draw_post(w, c, xr + 150, VH, VH - H);

  // Left column: rank, tokens won, score, experience bar.
  draw_rank_icon(w, c, rank, xl, H - 200, 1);
  c.text(rank_name, xl, H - 88, ui_text(44, engine::HAlign::center, c_yellow));
  std::string won = format_real(tokens_won, 0, true, w.services().locale());
  won.insert(won.begin(), '+');
  if (const auto* box = w.assets().sprite("tokens_box")) {
    // The coin sits at the box's right end; the amount fills the rest.
    c.sprite(*box, 0, xl, H - 24);
    c.text(won, xl - 24, H - 24, ui_text(36));
  } else {
    draw_plate(c, xl, H - 24, 220, 60, rgb(40, 48, 66));
    draw_token_icon(c, xl - 70, H - 24, 20);
    c.text(won, xl + 20, H - 24, ui_text(36));
  }
  c.text(text_score, xl, H + 40, ui_text(30));
  c.text(format_real(score, 0, true, w.services().locale()), xl, H + 96, ui_text(60));
  // Starts half a bar left of the column's centre. The fill's length is already in pixels, so it
  // is added directly.
  const double bar_x = xl - xp_bar_length / 2, bar_y = H + 168;
  if (const auto* track = w.assets().sprite("level_bar")) {
    // The track's fill starts 4 pixels in from its left end, as in the main menu's stat row.
    c.sprite(*track, 0, bar_x - 4, bar_y);
    if (bar_lengh > 0) c.rectangle(bar_x, bar_y - 8, bar_x + bar_lengh, bar_y + 8, engine::c_white, 1, false);
  } else {
    c.rectangle(bar_x - 3, bar_y - 13, bar_x + xp_bar_length + 3, bar_y + 13, c_outline, 1, false);
    c.rectangle(bar_x, bar_y - 10, bar_x + xp_bar_length, bar_y + 10, c_grey, 1, false);
    if (bar_lengh > 0) c.rectangle(bar_x, bar_y - 10, bar_x + bar_lengh, bar_y + 10, engine::c_white, 1, false);
  }
  c.text(std::to_string(level), bar_x - 26, bar_y, ui_text(30));
  c.text(std::to_string(level + 1), bar_x + xp_bar_length + 26, bar_y, ui_text(30));

  // Right column: the statistics panel grows from the line between the buttons and the badge.
  if (details_opening > 0) {
    // Halfway between the small buttons at H + 50 and the badge at H + 150. The panel's edges move
    // as fast as they do, so the gap of 50 stays.
    const double cy = H + 100;
    // Wide enough to leave a margin around the labels and numbers at xr - 210 and xr + 210.
    constexpr double panel_w = 480;
    if (const auto* panel = w.assets().sprite("stats_panel"))
      c.sprite_stretched(*panel, 0, xr - panel_w / 2, cy - details_opening, panel_w, 2 * details_opening);
    else
      draw_plate(c, xr, cy, panel_w, 2 * details_opening, rgb(40, 48, 66));
    if (details_text) {
      const double left = xr - 210, right = xr + 210;
      const std::string labels[4] = {text_avoided, text_destroyed, text_time, text_speed};
      // Paired with the labels by index, so both lists must keep the same order.
      const int values[4] = {avoided, destroyed, seconds, max_speed};
      for (int k = 0; k < 4; ++k) {
        // The rows lie at -66, -22, 22 and 66 around the centre, within the open panel's 96 either
        // way.
        const double ly = cy - 66 + 44 * k;
        c.text(labels[k], left, ly, ui_text(28, engine::HAlign::left));
        c.text(format_real(values[k], 0, true, w.services().locale()), right, ly, ui_text(28, engine::HAlign::right));
      }
    }
  }
}

void menu_gameover::fields(engine::Fields& f) {
  f("level", level);
  f("xp", xp);
  f("rank", rank);
  f("rank_name", rank_name);
  f("tokens_won", tokens_won);
  f("score", score);
  f("bar_old", bar_old);
  f("bar_new", bar_new);
  f("bar_lengh", bar_lengh);
  f("bar_step", bar_step);
  f("avoided", avoided);
  f("destroyed", destroyed);
  f("seconds", seconds);
  f("max_speed", max_speed);
  f("text_speed", text_speed);
  f("details_opening", details_opening);
  f("details_text", details_text);
  f("fade_y", fade_y);
  f("dimmed", dimmed);
  // The badge is a handle to another instance, so it goes through visit, not the plain field call.
  engine::visit(f, "badge", badge);
}

// Lets start_toggle be called by name; false tells the caller that the name is not handled here.
bool menu_gameover::call_handler(const std::string& name) {
  if (name != "start_toggle") return false;
  start_toggle();
  return true;
}

VELQUORA_REGISTER_KIND(menu_gameover)

}  // namespace game
