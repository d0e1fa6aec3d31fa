/*
 * Opens a network's address on a press and pays tokens when the saved mark for that button allows
 * it. The type indexes both the reward table and the address choice. The mark is a day number for
 * a share and a used flag for a follow, kept through save_data. on_step only drives the fade.
 */
#include "pages/button_social.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "pages/menu_shop_tokens.h"
#include "persistence/save_data.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "state/ids.h"
#include "state/web_addresses.h"
#include "text/strings.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

#include <algorithm>

namespace game {

std::string percent_encode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned bytes matter: a signed one above 127 would give a negative index into hex.
  for (unsigned char ch : text) {
    const bool unreserved = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                            ch == '-' || ch == '_' || ch == '.' || ch == '~';
    if (unreserved) {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      // The high four bits come first: '/' is 47, so 47 >> 4 is 2 and 47 & 15 is 15, giving %2F.
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

namespace {

struct social_rule {
  social_key key;
  int reward;
  bool share;  // pays once a day; a follow pays once ever
};
// Indexed by the button's type.
constexpr social_rule social_rules[8] = {
    {social_key::fb_share, 50, true},  {social_key::gp_share, 50, true},  {social_key::tw_share, 50, true},
    {social_key::fb_sub, 250, false},  {social_key::gp_sub, 250, false},  {social_key::tw_sub, 250, false},
    {social_key::sm_sub, 250, false},  {social_key::yt_sub, 250, false},
};

std::string social_address(engine::World& w, int type) {
  // The shared page travels inside another address, so its own ':' and '/' have to be encoded.
  const std::string page = percent_encode(share_target);
  switch (type) {
    case button_social::share_facebook: return std::string(facebook_share) + "?u=" + page + "&t=Velquora";
    case button_social::share_google_plus: return std::string(google_plus_share) + "?url=" + page;
    case button_social::share_twitter: return std::string(twitter_share) + "?status=" + strings(w, text::share_message) + "%3A+" + page;
    case button_social::follow_facebook: return facebook_page;
    case button_social::follow_google_plus: return google_plus_page;
    case button_social::follow_twitter: return twitter_account;
    case button_social::follow_steam: return steam_group;
    default: return youtube_channel;
  }
}

}  // namespace

void button_social::on_create() {
  // The press happens on touch down, through on_touch_pressed, instead of on release.
  press_on_release = false;
  hit_width = hit_height = 120;
  sprite = world().assets().sprite("button_social");
  alpha = 0;
  // The fade goes from 0 to 1 in half a second; on_step caps the sum at 1.
  alpha_step = 1.0 / engine::seconds(0.5);
}

void button_social::on_step() { alpha = std::min(1.0, alpha + alpha_step); }

void button_social::on_touch_pressed(const engine::Touch& t) {
  if (hit(t.x, t.y)) press();
}

void button_social::press() {
  // The range check protects the index into social_rules and keeps unknown types from falling to
  // the default address.
  if (disabled || type < 0 || type > 7) return;
  auto& w = world();
  play_ui_sound(w, sound::press);
  const int d = w.services().today().day_of_year;
  const social_rule& rule = social_rules[type];
  save_data save(w);
  // The mark is read before anything is written, so the decision below rests on the earlier press.
  const int stored = save.read_social(rule.key);
  // The address opens on every accepted press, paid or not.
  w.services().open_url(social_address(w, type));
  // A share on day 120 stores 120: a second one that day finds 120 and pays nothing, while day 121
  // differs and pays.
  const bool pays = rule.share ? stored != d : stored == social_follow_unused;
  if (pays) {
    // A used follow stores a number from 1 to 9, so social_follow_unused has to stay outside that
    // range.
    save.save_social(rule.key, rule.share ? d : w.random().irandom_range(1, 9));
    change_tokens(w, rule.reward, true);
  }
  // The counts are refreshed last, after the tokens have changed.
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
  // Without a picture a type outside the table takes the first colour, which keeps the index in
  // range.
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

VELQUORA_REGISTER_KIND(button_social)

}  // namespace game
