#include "pages/menu_shop_game.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "persistence/save_data.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "text/strings.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"
#include "state/web_addresses.h"

#include <algorithm>
#include <cmath>

namespace game {

std::string percent_encode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : text) {
    const bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '-' || ch == '_' || ch == '.' || ch == '~';
    if (unreserved) {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

namespace {

constexpr double shop_button_w = 256, shop_button_h = 200;
const std::vector<std::string> shop_button_kind = {"button_shop_game"};

int page_of_type(int type) {
  switch (type) {
    case button_shop_game::dealership: return page_shop_car;
    case button_shop_game::paint_shop: return page_shop_color;
    case button_shop_game::powerup_store: return page_shop_pwrups;
    case button_shop_game::token_page: return page_shop_tokens;
    case button_shop_game::freeway_shop: return page_shop_freeway;
    default: return 0;
  }
}

struct social_rule {
  const char* key;
  int reward;
  bool share;  // pays once a day; a follow pays once ever
};
constexpr social_rule social_rules[8] = {
    {"fb_share", 50, true}, {"gp_share", 50, true}, {"tw_share", 50, true}, {"fb_sub", 250, false},
    {"gp_sub", 250, false}, {"tw_sub", 250, false}, {"sm_sub", 250, false}, {"yt_sub", 250, false},
};

std::string social_address(engine::World& w, int type) {
  const std::string page = percent_encode(share_target);
  switch (type) {
    case button_social::share_facebook: return std::string(facebook_share) + "?u=" + page + "&t=Velquora";
    case button_social::share_google_plus: return std::string(google_plus_share) + "?url=" + page;
    case button_social::share_twitter: return std::string(twitter_share) + "?status=" + strings(w, 82) + "%3A+" + page;
    case button_social::follow_facebook: return facebook_page;
    case button_social::follow_google_plus: return google_plus_page;
    case button_social::follow_twitter: return twitter_account;
    case button_social::follow_steam: return steam_group;
    default: return youtube_channel;
  }
}

// The settle step of both pages: the picture buttons take taps and stay awake.
void settle_picture_buttons(engine::World& w, bool before) {
  for (auto* b : w.all<button_shop_game>()) {
    if (before) b->disabled = 0;
    else b->resume();
  }
}

}  // namespace

// Picture buttons.

void button_shop_game::on_create() {
  hit_width = shop_button_w;
  hit_height = shop_button_h;
  sprite = world().assets().sprite("button_shop_game");
}

void button_shop_game::press() {
  if (disabled) return;
  auto& w = world();
  auto& s = state(w);
  play_ui_sound(w, sound_press);
  set_disabled(w, shop_button_kind, true);
  if (type == free_panel) {
    if (auto* page = w.first<menu_shop_tokens>()) page->open_free_panel();
    x = -200;
    return;
  }
  const int id = page_of_type(type);
  if (!id) return;
  if (auto* hub = w.first<menu_shop_game>()) {
    hub->activate_all = 0;
    hub->slide_out();
  }
  create_page(w, id);
  s.previous_pages.push_back(page_shop_game);
  s.current_page = id;
}

void button_shop_game::on_draw(engine::Canvas& c) {
  if (sprite && image_index < sprite->frame_count()) {
    c.sprite(*sprite, static_cast<int>(image_index), x, y, image_xscale, image_yscale, 0, engine::c_white, alpha);
    return;
  }
  draw_plate(c, x, y, shop_button_w, shop_button_h, rgb(48, 112, 208), alpha);
  c.text(std::to_string(type), x, y, ui_text(48));
}

void button_shop_game::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("type", type);
  f("alpha", alpha);
}

bool button_shop_game::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

// Share and follow buttons.

void button_social::on_create() {
  press_on_release = false;
  hit_width = hit_height = 120;
  sprite = world().assets().sprite("button_social");
  alpha = 0;
  alpha_step = 1.0 / engine::seconds(0.5);
}

void button_social::on_step() { alpha = std::min(1.0, alpha + alpha_step); }

void button_social::on_touch_pressed(const engine::Touch& t) {
  if (hit(t.x, t.y)) press();
}

void button_social::press() {
  if (disabled || type < 0 || type > 7) return;
  auto& w = world();
  play_ui_sound(w, sound_press);
  const int d = w.services().today().day_of_year;
  const social_rule& rule = social_rules[type];
  save_data save(w);
  const int stored = save.read_social(rule.key);
  w.services().open_url(social_address(w, type));
  const bool pays = rule.share ? stored != d : stored == social_follow_unused;
  if (pays) {
    save.save_social(rule.key, rule.share ? d : w.random().irandom_range(1, 9));
    change_tokens(w, rule.reward, true);
  }
  if (auto* page = w.first<menu_shop_tokens>()) page->refresh_counts();
}

void button_social::on_draw(engine::Canvas& c) {
  if (sprite && type < sprite->frame_count()) {
    c.sprite(*sprite, type, x, y, 1, 1, 0, engine::c_white, alpha);
    return;
  }
  constexpr int fills[8] = {rgb(59, 89, 152), rgb(219, 68, 55), rgb(29, 161, 242), rgb(59, 89, 152),
                            rgb(219, 68, 55), rgb(29, 161, 242), rgb(40, 40, 60),  rgb(220, 30, 30)};
  c.circle(x, y, 60, c_outline, alpha, false);
  c.circle(x, y, 56, fills[type < 0 || type > 7 ? 0 : type], alpha, false);
}

void button_social::fields(engine::Fields& f) {
  ui_widget::fields(f);
  f("type", type);
  f("alpha", alpha);
  f("alpha_step", alpha_step);
}

bool button_social::call_handler(const std::string& name) {
  if (name != "press") return false;
  press();
  return true;
}

// The shop hub.

void menu_shop_game::on_create() {
  menu_father::on_create();
  auto& w = world();
  const double W = w.view_width(), H = w.view_height();
  spacer_w = W / 4;
  spacer_h = 0.37 * H;
  activate_all = 1;
  auto add = [&](int type, double column, double rest_y) -> button_shop_game* {
    auto& b = w.create<button_shop_game>(column * W, offset + rest_y);
    b.type = type;
    b.image_index = type;
    add_object(b, rest_y, [column](double width) { return column * width; });
    return &b;
  };
  buycar = add(button_shop_game::dealership, 1.0 / 4, spacer_h);
  buycolor = add(button_shop_game::paint_shop, 1.0 / 2, spacer_h);
  buypowerups = add(button_shop_game::powerup_store, 3.0 / 4, spacer_h);
  buyfreeways = add(button_shop_game::freeway_shop, 3.0 / 8, 2 * spacer_h);
  buytokens = add(button_shop_game::token_page, 5.0 / 8, 2 * spacer_h);
  relayout();
  refresh_counts();
}

void menu_shop_game::on_timer(int n) {
  if (n == settle && !leaving()) {
    settle_picture_buttons(world(), true);
    shop_page::on_timer(n);
    settle_picture_buttons(world(), false);
    return;
  }
  shop_page::on_timer(n);
}

void menu_shop_game::slide_out() {
  if (leaving()) return;
  shop_page::slide_out();
  if (activate_all) world().resume_all();
  else set_timer(input_beneath, 0);  // the shop it leads to gives the input back
}

// A quarter of a 4:3 view is narrower than a picture button: there they shrink to keep a gap.
void menu_shop_game::relayout() {
  spacer_w = world().view_width() / 4.0;
  for (auto& h : {buycar, buycolor, buypowerups, buyfreeways, buytokens})
    if (auto* b = h.get(); b && b->sprite && b->sprite->width > 0) {
      const double scale = std::min(1.0, (spacer_w - 16) / b->sprite->width);
      b->image_xscale = b->image_yscale = scale;
    }
}

std::string menu_shop_game::title() const { return strings(world(), 13); }

void menu_shop_game::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("spacer_w", spacer_w);
  f("spacer_h", spacer_h);
  engine::visit(f, "buycar", buycar);
  engine::visit(f, "buycolor", buycolor);
  engine::visit(f, "buypowerups", buypowerups);
  engine::visit(f, "buyfreeways", buyfreeways);
  engine::visit(f, "buytokens", buytokens);
  f("activate_all", activate_all);
}

// The token page.

void menu_shop_tokens::on_create() {
  menu_father::on_create();
  auto& w = world();
  freetokens_text = strings(w, 49);
  share_text = strings(w, 51);
  subscribe_text = strings(w, 52);
  spacer_w = std::round(w.view_width() / 10.0);
  spacer_h = std::round(w.view_height() / 5.0);
  auto& b = w.create<button_shop_game>(2.5 * spacer_w, offset + 3 * spacer_h);
  b.type = button_shop_game::free_panel;
  b.image_index = b.type;
  getfreetokens = &b;
  add_object(b, 3 * spacer_h, [](double W) { return 2.5 * std::round(W / 10.0); });
  refresh_counts();
  status = 0;
}

void menu_shop_tokens::open_free_panel() {
  if (status == 1) return;
  auto& w = world();
  struct place {
    int type;
    double column, row;
  };
  constexpr place places[8] = {{0, 1, 2},   {1, 2.5, 2},   {2, 4, 2},     {3, 1, 3.5},
                               {4, 2.3, 3.5}, {5, 3.6, 3.5}, {6, 4.9, 3.5}, {7, 6.2, 3.5}};
  for (const auto& p : places) {
    auto& b = w.create<button_social>(p.column * spacer_w, offset + p.row * spacer_h);
    b.type = p.type;
    b.image_index = p.type;
    b.disabled = 0;
    add_object(b, p.row * spacer_h, [column = p.column](double W) { return column * std::round(W / 10.0); });
  }
  status = 1;
}

void menu_shop_tokens::on_timer(int n) {
  if (n == settle && !leaving()) {
    settle_picture_buttons(world(), true);
    shop_page::on_timer(n);
    settle_picture_buttons(world(), false);
    return;
  }
  shop_page::on_timer(n);
}

void menu_shop_tokens::on_draw(engine::Canvas& c) {
  auto& w = world();
  const double W = w.view_width(), o = offset;
  draw_page_frame(c);
  if (status == 0) {
    auto style = ui_text(28);
    style.wrap_width = 4 * spacer_w;
    c.text(freetokens_text, 2.5 * spacer_w, o + 1.6 * spacer_h, style);
    return;
  }
  const bool narrow = W < 1050;
  const auto style = ui_text(narrow ? 24 : 28, engine::HAlign::left);
  const double tx = (narrow ? 0.3 : 0.5) * spacer_w;
  c.text(share_text, tx, o + 1.4 * spacer_h, style);
  c.text(subscribe_text, tx, o + 2.9 * spacer_h, style);
}

std::string menu_shop_tokens::title() const { return strings(world(), 19); }

void menu_shop_tokens::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("spacer_w", spacer_w);
  f("spacer_h", spacer_h);
  f("status", status);
  engine::visit(f, "getfreetokens", getfreetokens);
  f("freetokens_text", freetokens_text);
  f("share_text", share_text);
  f("subscribe_text", subscribe_text);
}

bool menu_shop_tokens::call_handler(const std::string& name) {
  if (name == "u0" || name == "refresh_counts") refresh_counts();
  else if (name == "u1" || name == "open_free_panel") open_free_panel();
  else return menu_father::call_handler(name);
  return true;
}

VELQUORA_REGISTER_KIND(button_shop_game)
VELQUORA_REGISTER_KIND(button_social)
VELQUORA_REGISTER_KIND(menu_shop_game)
VELQUORA_REGISTER_KIND(menu_shop_tokens)

}  // namespace game
