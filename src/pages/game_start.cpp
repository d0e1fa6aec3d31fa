/*
 * Hosts the main menu scene: it loads the save when the state is still empty, builds the menu and
 * animates it until a run starts. on_create leads to load() and then set_up(), except on a first
 * start, which goes to the intro and leaves leaving_for_intro_ set so that steps, touches and
 * drawing do nothing. Timers send out the parade cars and later switch to the run scene. on_step
 * moves the header, the sign, the news and the opening curtains, and the drawing functions read
 * the resulting fields.
 */
#include "pages/game_start.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "freeways/backgrounds.h"
#include "pages/save_notice.h"
#include "persistence/load_save.h"
#include "state/car_catalogue.h"
#include "run/mainmenu_cars.h"
#include "state/audio.h"
#include "state/game.h"
#include "freeways/video_quality.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/back_stack.h"
#include "pages/main_menu_header.h"
#include "pages/main_menu_sign.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "state/web_addresses.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace game {

namespace {
// The sign's tilt at which its picture is swapped during a turn.
constexpr double edge_on = 202;
// Behind the hub buttons and the pages, in front of the parade.
constexpr double host_depth = 1;
constexpr double parade_depth = 2;
}  // namespace

void game_start::on_create() {
  disabled = 0;
  depth = host_depth;
  auto& s = state(*this);
  s.health = 1;
  // The desktop keeps the window's view; phones would fit the view's width to the display here.
  auto& service = world().achievements();
  if (service.available() && !service.signed_in()) service.sign_in();
  // Lives of -1 trigger the load, so a return to the menu with other values keeps the state as it
  // is. load() returns false only on a first start, when it has already asked for the intro scene.
  if (s.lives == -1 && !load()) {
    leaving_for_intro_ = true;
    return;
  }
  set_up();
}

bool game_start::load() {
  auto& w = world();
  auto& s = state(w);
  const auto names = car_names();
  // The car list is filled before load_save receives the state.
  s.cars.assign(names.begin(), names.end());
  w.random().reseed(w.random().next());
  const load_result r = load_save(w.storage(), s, w.services().locale());
  if (r.load_sound_groups) {
    w.audio().load_group(0);
    w.audio().load_group(1);
  }
  if (r.rating_prompt) set_timer(rating_question, engine::seconds(2));
  static_cast<Game*>(w.context())->save_notice = save_notice_text(r);
  if (r.first_start) {
    // set_up() does not run on this path, so the quality settings have to be applied here.
    change_vquality(w, s.vquality);
    w.goto_scene("intro_scene");
    return false;
  }
  return true;
}

void game_start::set_up() {
  auto& w = world();
  auto& s = state(w);
  const double H = w.view_height();
  s.bg1_x = 0;
  // The background is set before change_vquality, which rebuilds the layers from it.
  s.background = s.current_bg;
  change_vquality(w, s.vquality);
  // Music that still plays from an earlier scene carries on; a second copy would sound over it.
  if (s.music > 0 && !(s.musicid >= 0 && w.audio().is_playing(s.musicid))) play_audio(w, true, sound::menu_music, 100, true);

  offset = 0;
  pos_old = 0;
  intro = 1;
  // Two curtains of half the view's height meet in the middle, so the scene opens in full black.
  fade_y = H / 2;

  w.create<back_stack>(0, 0);
  create_page(w, page_main);
  s.current_page = page_main;

  show_details = 0;
  player_level = s.player_level;
  player_xp = s.player_xp;
  // At level 3 the bar is measured against 50 * 9 = 450: 150 points fill round(253 * 150 / 450) =
  // 84 px. Level 0 gives 0 and skips the division.
  const double needed = 50.0 * player_level * player_level;
  bar_lengh = needed > 0 ? static_cast<int>(std::lround(253.0 * player_xp / needed)) : 0;
  max_rank = s.max_rank;
  record_string = s.record;
  refresh_player();

  topbar_button_y = 48;
  topbar_y = 24;

  turn_sign = 0;
  hide = 1;
  news_xpos = 1100;
  refresh_news();

  post_y = H / 2 + 128;
  logo_y = std::round(H / 2);
  layout();

  game_started = 0;
  set_timer(parade, 10);
}

void game_start::layout() {
  const double W = world().view_width();
  // Views narrower than 1096 (4:3 windows, tablets) would put the logo past the right edge:
  // there it keeps its own half width and a gap from the edge.
  const double free_right = std::max((W - 1096) / 2, maker_logo_margin);
  // A view 1280 wide leaves (1280 - 1096) / 2 = 92 px, enough for picture 1.
  xlogo_sprite = free_right < 77 ? 0 : 1;
  topbar_xlogo_x = W - free_right;
  stat_box_w = 440 + (W - 488) / 2;
  // Above 1050 the spare width is shared out: at 1280, side is 84.48, logo_x 340.48 and post_x
  // 936.96. Narrower views use fixed places.
  if (W > 1050) {
    const double side = (W - 1024) * 0.33;
    logo_x = side + 256;
    post_x = logo_x + side + 512;
  } else {
    logo_x = 212;
    post_x = 692;
  }
}

void game_start::on_view_resize() {
  // After a first start set_up() never ran, so there is no menu to lay out.
  if (!leaving_for_intro_) layout();
}

// The menu works from copies, so a change of car, colour, power-up or tokens in the state needs
// another call here, directly or by name through call_handler.
void game_start::refresh_player() {
  auto& s = state(*this);
  car_string = s.selected_car;
  apply_car_stats(car_string, *this, car_stats_showroom);
  car_color = s.selected_color;
  pwrup_owned = s.selected_pwrup;
  token_string = std::to_string(s.tokens);
}

void game_start::refresh_news() {
  news_string = strings(world(), text::news_ticker);
  // The width has to be measured in the ticker's own style, because on_step uses it to tell when
  // the text has left the view.
  news_xmax = world().canvas().text_width(news_string, main_menu_ticker_style());
}

void game_start::on_timer(int n) {
  auto& w = world();
  auto& s = state(w);
  switch (n) {
    case parade:
      // The start of a run is noticed at the next parade tick. No further car is sent, and one
      // more second passes before the scene changes, while on_step moves the menu away.
      if (game_started) {
        set_timer(run_start, engine::seconds(1));
        break;
      }
      w.create<mainmenu_cars>(0, 0).depth = parade_depth;
      set_timer(parade, w.random().choose({engine::seconds(1), engine::seconds(0.5)}));
      break;
    case run_start:
      if (s.musicid >= 0) w.audio().stop(s.musicid);
      // With the id cleared, the next set_up() starts the menu music again.
      s.musicid = -1;
      w.goto_scene("run_scene");
      break;
    case rating_question:
      open_question(w, strings(w, text::rate_question), msg_button::rate_game);
      break;
    default:
      break;
  }
}

void game_start::on_step() {
  if (leaving_for_intro_) return;
  if (game_started) {
    post_y += 25;
    logo_y += 25;
    topbar_button_y -= 10;
    topbar_y -= 5;
  }
  // The text moves 4 px a step from 1100 until it is fully past the left edge: a 300 px text takes
  // 350 steps, then starts over.
  if (news_xpos > -news_xmax) news_xpos -= 4;
  else news_xpos = 1100;

  // A turn owns `offset`, so tilt and curtains wait until it ends.
  if (turn_sign == 1) {
    turn_step();
    return;
  }
  was_turning_ = false;

  const double p = world().input().tilt() * 100;
  // Changes under 5 are ignored to keep the sign steady, and larger ones are halved: from 0, a
  // tilt of 10 gives 5, then 7.5, and there it rests.
  if (std::abs(pos_old - p) >= 5) {
    offset = (p + pos_old) / 2;
    pos_old = offset;
  }

  if (intro) {
    // Each step takes a fifth off the curtains, 360 to 288 to 230.4; since that alone never
    // reaches 0, the last 5 px are dropped at once.
    if (fade_y < 5) {
      fade_y = 0;
      intro = 0;
    } else {
      fade_y -= fade_y / 5;
    }
  }
}

// A turn asked for while one runs restarts from the tilt the first one left, and a step that
// rounds to nothing still moves, so every turn ends.
void game_start::turn_step() {
  // The first step remembers the resting tilt. If old_offset differs later, another turn was
  // requested and took a tilt from the middle of this one, so the remembered value is put back.
  if (!was_turning_) {
    was_turning_ = true;
    turn_rest_ = old_offset;
  } else if (old_offset != turn_rest_) {
    old_offset = turn_rest_;
    hide = 1;
    step = std::round((edge_on - old_offset) / 16);
  }
  const double st = step < 1 ? 1 : step;
  if (hide == 1) {
    // From a tilt of 10 with a step of 12, the sixteenth step lands exactly on 202.
    if (offset >= edge_on - st) {
      offset = edge_on;
      // The page is read at the edge, so current_page must already name the new page by then.
      const int page = state(*this).current_page;
      if (page == page_main) image_index = 0;
      else if (page == page_shop) image_index = 1;
      else if (page == page_extras) image_index = 2;
      hide = 0;
    } else {
      offset += st;
    }
  } else {
    // The way back stops exactly on the resting tilt, leaving no rounding drift from turn to turn.
    if (offset <= old_offset + st) {
      offset = old_offset;
      hide = 1;
      turn_sign = 0;
    } else {
      offset -= st;
    }
  }
}

void game_start::on_touch_released(const engine::Touch& t) {
  if (disabled || leaving_for_intro_) return;
  auto& w = world();
  if (t.x < 96 && t.y < 96) {
    play_ui_sound(w, sound::press);
    show_details = !show_details;
  } else if (t.x > maker_link_left() && t.y < 48) {
    play_ui_sound(w, sound::press);
    w.services().open_url(std::string(maker_site) + (state(w).language == "it" ? "it/" : "en/"));
  }
}

void game_start::touch_regions(std::vector<focus_box>& out) const {
  // The focus gets no regions once a run has started.
  if (disabled || leaving_for_intro_ || game_started) return;
  out.push_back({4, 4, 92, 92});
  const double W = world().view_width();
  out.push_back({W > 1100 ? std::max(1100.0, topbar_xlogo_x - 170) : maker_link_left(), 2, W - 2, 46});
}

double game_start::maker_link_left() const {
  // Wide views have a fixed left edge; in others it follows the logo, which layout() places.
  return world().view_width() > 1100 ? 1096 : topbar_xlogo_x - maker_logo_margin;
}

void game_start::on_draw(engine::Canvas& c) {
  if (leaving_for_intro_) return;
  draw_main_menu_posts(*this, c);
  draw_main_menu_header(*this, c);
  if (show_details) draw_main_menu_details(*this, c);
  else draw_main_menu_sign(*this, c);
  draw_main_menu_details_button(*this, c);
}

// The curtains go over everything the menus draw.
void game_start::on_draw_end(engine::Canvas& c) {
  if (!intro || leaving_for_intro_) return;
  const double W = world().view_width(), H = world().view_height();
  // fade_y is the height of each curtain, so both shrink towards their own edge.
  c.rectangle(0, 0, W, fade_y, engine::c_black, 1, false);
  c.rectangle(0, H - fade_y, W, H, engine::c_black, 1, false);
}

// The scroll position of layer 1 is kept in the state, since the layer belongs to the scene that
// ends.
void game_start::on_scene_end() { state(*this).bg1_x = world().layers()[1].x; }

void game_start::fields(engine::Fields& f) {
  f("disabled", disabled);
  f("offset", offset);
  f("pos_old", pos_old);
  f("turn_sign", turn_sign);
  f("hide", hide);
  f("old_offset", old_offset);
  f("step", step);
  f("intro", intro);
  f("fade_y", fade_y);
  f("show_details", show_details);
  f("player_level", player_level);
  f("player_xp", player_xp);
  f("bar_lengh", bar_lengh);
  f("max_rank", max_rank);
  f("record_string", record_string);
  f("car_string", car_string);
  f("car_color", car_color);
  f("pwrup_owned", pwrup_owned);
  f("token_string", token_string);
  f("car_sprite", car_sprite);
  f("max_speed", max_speed);
  f("car_health", car_health);
  f("powerups", powerups);
  f("news_string", news_string);
  f("news_xmax", news_xmax);
  f("news_xpos", news_xpos);
  f("topbar_y", topbar_y);
  f("topbar_button_y", topbar_button_y);
  f("topbar_xlogo_x", topbar_xlogo_x);
  f("xlogo_sprite", xlogo_sprite);
  f("stat_box_w", stat_box_w);
  f("logo_x", logo_x);
  f("logo_y", logo_y);
  f("post_x", post_x);
  f("post_y", post_y);
  f("game_started", game_started);
}

bool game_start::call_handler(const std::string& name) {
  // Each refresh answers to two names; an unknown name returns false and changes nothing.
  if (name == "refresh_player" || name == "u0") refresh_player();
  else if (name == "refresh_news" || name == "u1") refresh_news();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(game_start)

}  // namespace game
