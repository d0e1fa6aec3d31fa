/*
 * Runs a store page that shows one category of a fixed catalogue at a time and sells one item into
 * a single slot of the game state. show_category builds a button per item at the spots item_places
 * works out, and relayout moves those same buttons when the view changes. The selected_ fields
 * feed both the description bar and the release handler. A tap on the plate goes through
 * offer_purchase, whose YES ends in buy_pwrup. Item buttons made before the settle timer stay
 * disabled until it fires.
 */
#include "pages/menu_shop_pwrups.h"

#include "engine/kinds.h"
#include "pages/button_buy_pwrup.h"
#include "engine/world.h"
#include "persistence/save_data.h"
#include "state/ids.h"
#include "state/powerup_catalogue.h"
#include "progression/achievements.h"
#include "pages/purchase.h"
#include "shops/wallet.h"
#include "state/game.h"
#include "text/strings.h"
#include "widgets/msg_box.h"
#include "widgets/navigation.h"
#include "widgets/ui_draw.h"

namespace game {

// Row order is screen order, since show_category and item_places both walk the table from the top.
// The count 21 is repeated in the header: one row too many does not compile, while one too few
// leaves a zeroed entry whose page 0 matches no category.
const std::array<store_item, 21> store_items = {{
    // page id  price text
    {1, 8,  100, 300},
    {1, 9,  250, 301},
    {1, 10, 500, 302},
    {1, 11, 800, 303},
    {1, 12, 800, 304},
    {1, 13, 300, 305},
    {1, 14, 400, 306},
    {2, 15, 800, 307},
    {2, 16, 500, 308},
    {2, 17, 900, 309},
    {2, 18, 600, 310},
    {2, 19, 500, 311},
    {2, 20, 400, 312},
    {2, 21, 300, 313},
    {2, 22, 600, 314},
    {2, 23, 700, 315},
    {3, 24, 600, 316},
    {3, 25, 500, 317},
    {3, 26, 700, 318},
    {3, 27, 350, 319},
    {3, 28, 400, 320},
}};

// Linear search by id. Ids outside the table, such as 7, give nullptr, so callers must test the
// result before using it.
const store_item* find_store_item(int id) {
  for (const auto& item : store_items)
    if (item.id == id) return &item;
  return nullptr;
}

namespace {

constexpr int achievement_equipped = 7;
constexpr double first_row_y = 218, second_row_y = 394, first_x = 256, item_gap = 128;
// Categories count from 1, so entry 0 here and in tab_y is only padding that lets both be indexed
// by category.
constexpr int category_fill[4] = {0, rgb(14, 98, 74), rgb(198, 115, 24), rgb(141, 26, 26)};
constexpr double tab_y[4] = {0, 206, 326, 446};

}  // namespace

// Checks the balance again at the moment of the answer; a balance equal to the price is enough, so
// 800 tokens buy an item of 800. It overwrites whatever the slot holds, so the caller has to make
// sure beforehand that the slot is free.
void buy_pwrup(engine::World& world, int id, int price) {
  auto& s = state(world);
  if (s.tokens < price) {
    open_not_enough_tokens(world);
    return;
  }
  s.selected_pwrup = id;
  save_data(world).save_pwrup(id);
  change_tokens(world, price, false);
  unlock_achievement_once(world, achievement_equipped);
}

// The store.

void menu_shop_pwrups::on_create() {
  menu_father::on_create();
  auto& w = world();
  const double W = w.view_width();
  title_text = strings(w, text::powerup_store);
  buy_text = strings(w, text::obtain);
  owned_text = strings(w, text::owned);
  font = W <= 1000 ? 22 : (W <= 1270 ? 24 : 28);
  refresh_counts();
  page = 1;
  show_category(protective);
  selected_pwrup = selected_type = selected_price = 0;
  add_tokens_button();
  // Keeps touch_regions and on_touch_released inert while the page is still coming in.
  disabled = 1;
}

void menu_shop_pwrups::show_category(int category) {
  auto& w = world();
  for (auto* b : w.all<button_buy_pwrup>()) b->remove();
  page = category;
  // The first category is silent when on_create opens it, because the page has not arrived yet;
  // later tab taps make the sound.
  if (category != protective || arrived()) play_ui_sound(w, sound::press);
  const auto places = item_places(category);
  size_t n = 0;
  for (const auto& item : store_items) {
    if (item.page != category) continue;
    // Places come back in the same order as the loop's matching items, so n must advance only for
    // items that pass the category test.
    const auto [bx, rest_y] = places[n++];
    auto& b = w.create<button_buy_pwrup>(bx, offset + rest_y);
    b.pwr = item.id;
    b.type = slot_kind(item.id);
    b.homepage_id = this;
    // A tab changed after settling gets usable buttons at once; earlier ones wait for on_timer to
    // enable them.
    b.disabled = settled_ && !leaving() ? 0 : 1;
    add_object(b, rest_y);
  }
}

std::vector<std::pair<double, double>> menu_shop_pwrups::item_places(int category) const {
  const double W = world().view_width();
  std::vector<std::pair<double, double>> out;
  double bx = first_x, rest_y = first_row_y;
  int n = 0;
  for (const auto& item : store_items) {
    if (item.page != category) continue;
    ++n;
    // Wraps at most once, and not before the sixth item. The sixth would stand at 256 + 5 * 128 =
    // 896, so a view 1000 wide (limit 872) moves it to the second row, while one 1100 wide (limit
    // 972) keeps it and wraps the seventh, at 1024. Once rest_y has changed the test fails, so
    // there is no third row.
    if (n >= 6 && rest_y == first_row_y && bx > W - 128) {
      bx = first_x;
      rest_y = second_row_y;
    }
    out.emplace_back(bx, rest_y);
    bx += item_gap;
  }
  return out;
}

void menu_shop_pwrups::relayout() {
  const double W = world().view_width();
  font = W <= 1000 ? 22 : (W <= 1270 ? 24 : 28);
  const auto places = item_places(page);
  size_t n = 0;
  // Pairs buttons with places by position, which relies on the world listing them in the order
  // show_category created them.
  for (auto* b : world().all<button_buy_pwrup>()) {
    if (n >= places.size()) break;
    b->x = places[n].first;
    move_object(*b, places[n].second);
    ++n;
  }
}

void menu_shop_pwrups::on_timer(int n) {
  // The base class goes first; the item buttons follow only on the settle tick of a page that is
  // not already leaving.
  shop_page::on_timer(n);
  if (n != settle || leaving()) return;
  settled_ = true;
  for (auto* b : world().all<button_buy_pwrup>()) {
    b->disabled = 0;
    b->resume();
  }
}

// The three category tabs and, once an item is chosen, the buy button.
void menu_shop_pwrups::touch_regions(std::vector<focus_box>& out) const {
  if (disabled || leaving()) return;
  // Tab k spans 108 units around tab_y: the first runs from 152 to 260, the second from 272 to
  // 380. The release handler accepts 4 more on each side, which still leaves a gap between
  // neighbours, so one touch cannot match two tabs.
  for (int k = protective; k <= gamble; ++k) out.push_back({50, 152 + 120.0 * (k - 1), 130, 260 + 120.0 * (k - 1)});
  const double W = world().view_width(), H = world().view_height();
  if (selected_pwrup != 0) out.push_back({W - 264, H - 192, W - 46, H - 104});
}

void menu_shop_pwrups::on_touch_released(const engine::Touch& t) {
  if (disabled) return;
  auto& w = world();
  const auto& s = state(w);
  const double W = w.view_width(), H = w.view_height();
  if (t.x > 46 && t.x < 134) {
    for (int k = protective; k <= gamble; ++k)
      if (t.y > 148 + 120.0 * (k - 1) && t.y < 264 + 120.0 * (k - 1)) show_category(k);
  }
  if (selected_pwrup == 0 || !(t.x > W - 268 && t.x < W - 42 && t.y > H - 196 && t.y < H - 100)) return;
  // An occupied slot blocks every purchase; the notice only differs by whether the occupant is the
  // selected item or another one.
  if (s.selected_pwrup > 0) {
    open_owned_notice(w, selected_pwrup == s.selected_pwrup ? text::powerup_owned : text::powerup_slot_taken);
  } else {
    offer_purchase(w, strings(w, text::obtain_powerup_question), selected_price, msg_button::buy_pwrup, [&](msg_box& b) {
      b.payload.selected_pwrup = selected_pwrup;
      b.payload.selected_price = selected_price;
    });
  }
}

void menu_shop_pwrups::on_draw(engine::Canvas& c) {
  auto& w = world();
  const auto& s = state(w);
  const double W = w.view_width(), H = w.view_height(), o = offset;
  draw_page_frame(c);
  // An out-of-range page falls back to the first fill instead of reading past the array.
  c.rectangle(134, o + 144, W - 43, o + H - 213, category_fill[page < 1 || page > 3 ? 1 : page], 1, false);
  const auto* tabs = ui_art(w, "pwrup_tab");
  for (int k = protective; k <= gamble; ++k) {
    // The tab shown stands out; the others are dimmed behind it.
    const double a = k == page ? 1 : 0.6;
    if (tabs && k - 1 < tabs->frame_count()) c.sprite(*tabs, k - 1, 90, o + tab_y[k], 1, 1, 0, engine::c_white, a);
    else c.rectangle(46, o + tab_y[k] - 56, 134, o + tab_y[k] + 56, category_fill[k], a, false);
  }
  const double top = o + H - 196, mid = o + H - 148;
  if (const auto* box = ui_art(w, "info_box")) c.sprite_stretched(*box, 0, 46, top, W - 88, 96);
  else draw_plate(c, W / 2, mid, W - 88, 96, rgb(40, 48, 70));
  if (selected_pwrup > 0) {
    if (const auto* icons = w.assets().sprite("pwrup_icons"); icons && selected_pwrup < icons->frame_count()) {
      // The backing goes down first and the symbol over it, so the order matters.
      c.sprite(*icons, selected_type, 92, mid, 0.92, 0.92);
      c.sprite(*icons, selected_pwrup, 92, mid);
    } else {
      draw_pwrup_icon(w, c, selected_pwrup, selected_type, 92, mid, 0.92);
    }
    auto style = ui_text(font, engine::HAlign::left, engine::c_white, "text");
    // Text starts at 150 and so wraps at W - 284, which is 16 short of the 226 wide plate centred
    // on W - 155.
    style.wrap_width = W - 434;
    c.text(show_description, 150, mid, style);
    const double bx = W - 155;
    // The price also shows while another item fills the slot; the tap then opens the slot-taken
    // notice.
    if (selected_pwrup != s.selected_pwrup) draw_price_plate(w, c, bx, mid, buy_text, selected_price);
    else draw_owned_plate(w, c, bx, mid, owned_text);
  } else {
    auto style = ui_text(font, engine::HAlign::center, engine::c_white, "text");
    style.wrap_width = W - 200;
    c.text(strings(w, text::tap_powerup_hint), W / 2, mid, style);
  }
}

void menu_shop_pwrups::fields(engine::Fields& f) {
  shop_page::fields(f);
  f("page", page);
  f("selected_pwrup", selected_pwrup);
  f("selected_type", selected_type);
  f("selected_price", selected_price);
  f("show_description", show_description);
  f("title", title_text);
  f("buy_text", buy_text);
  f("owned_text", owned_text);
  f("font", font);
}

bool menu_shop_pwrups::call_handler(const std::string& name) {
  if (name == "refresh_counts" || name == "u0") refresh_counts();
  else if (name == "u1") show_category(protective);
  else if (name == "u2") show_category(attack);
  else if (name == "u3") show_category(gamble);
  else return menu_father::call_handler(name);
  return true;
}

bool menu_shop_pwrups::wakes_with_page(const engine::Instance& i) const {
  return dynamic_cast<const button_buy_pwrup*>(&i) != nullptr;
}

VELQUORA_REGISTER_KIND(menu_shop_pwrups)
VELQUORA_REGISTER_PAGE(menu_shop_pwrups)

}  // namespace game
