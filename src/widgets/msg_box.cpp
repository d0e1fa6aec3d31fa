/*
 * Shows a modal question or notice on a board that rises on two posts, and suspends the world
 * beneath while it is up. The caller creates the box, fills in type, texts and actions, then calls
 * show_box, which turns them into one or two msg_button instances. One number, main_offset, moves
 * board, posts and buttons together and is stepped by timers. When animated, a snapshot of the
 * last frame becomes the backdrop; otherwise the box appears in place on black. on_remove wakes
 * the world, then puts a shop page beneath back in its resting state.
 */
#include "widgets/msg_box.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/back_stack.h"
#include "widgets/button_med_back.h"
#include "widgets/button_med_buy_tokens.h"
#include "widgets/menu_father.h"
#include "widgets/navigation.h"
#include "widgets/page_ids.h"
#include "widgets/ui_draw.h"
#include "state/web_addresses.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

const engine::RequiredSprite board_bg{"msgbox_bg"};
const engine::RequiredSprite board_overlay{"msgbox_overlay"};
const engine::RequiredSprite board_edge{"msgbox_edge"};
const engine::RequiredSprite board_corner{"msgbox_corner"};

// The shop pages a box can be asked from.
constexpr int shop_pages[] = {page_shop_car, page_shop_color, page_shop_pwrups, page_shop_freeway};

}  // namespace

void msg_box::on_create() {
  auto& w = world();
  const double H = w.view_height();
  vquality = state(w).vquality;
  font = 4;
  depth = msg_box_depth;
  layout();
  const int slide = engine::seconds(0.25);
  // The animated box waits one step before it suspends anything or draws, so the frame it copies
  // does not show the box itself. The other kind suspends at once and starts at offset 0, where
  // slide_in_step has nothing to do.
  if (animated()) {
    set_timer(snapshot, 1);
    // In a view 480 high the box starts 408 down. Position and darkening use the same number of
    // steps, so they reach 0 and 0.6 together.
    main_offset = std::round(0.85 * H);
    main_offset_step = main_offset / slide;
    bg_alpha = 0;
    bg_alpha_step = 0.6 / slide;
  } else {
    suspend_beneath();
    set_timer(slide_in_step, 1);
    ReadyToDraw = 1;
    main_offset = 0;
  }
}

void msg_box::layout() {
  const double W = world().view_width(), H = world().view_height();
  // The board is a whole number of 32-unit tiles so that the edge art fits without gaps. A view
  // 854 wide gives 683.2, or 21.35 tiles, rounded to 21 and 672 units; two of those are corners,
  // so rap_w is 19, and side_l is 91.
  size_w = 32 * std::round(0.8 * W / 32);
  size_h = 32 * std::round(0.7 * H / 32);
  rap_w = size_w / 32 - 2;
  rap_h = size_h / 32 - 2;
  side_l = (W - size_w) / 2;
  side_r = side_l + size_w;
  side_t = (H - size_h) / 2;
  side_b = side_t + size_h;
  text_offset_x = W / 2;
  text_offset_y = H / 2 - 0.2 * size_h;
  post_pos_x1 = 0.3 * W;
  post_pos_x2 = 0.7 * W;
  post_pos_y = H - 32;
}

// The box and its answers stay centred on a view that changed width.
void msg_box::on_view_resize() {
  layout();
  const double W = world().view_width();
  if (auto* b = btn2.get()) b->x = W / 2 + 160;
  if (auto* b = btn1.get()) b->x = type == 2 ? W / 2 - 160 : W / 2;
}

void msg_box::suspend_beneath() {
  // The answer buttons stay awake with the box so that they can still be pressed.
  world().suspend_all_except([this](const engine::Instance& i) {
    return &i == this || dynamic_cast<const msg_button*>(&i) || dynamic_cast<const over_message_box*>(&i);
  });
}

void msg_box::show_box() {
  auto& w = world();
  const double W = w.view_width(), H = w.view_height(), by = H / 2 + 128 + main_offset;
  auto make = [&](double bx, const std::string& label, int action) -> msg_button& {
    auto& b = w.create<msg_button>(bx, by);
    b.text = label;
    b.type = action;
    b.creator_id = this;
    return b;
  };
  msg_button* first = nullptr;
  if (type == 2) {
    btn2 = &make(W / 2 + 160, btn2_text, btn2_type);
    first = &make(W / 2 - 160, btn1_text, btn1_type);
  } else {
    first = &make(W / 2, btn1_text, btn1_type);
  }
  // Payload and answer go to the first button alone; a second button carries neither.
  first->payload = payload;
  first->answer = answer;
  btn1 = first;
  // A box that is not animated is already in place, so its buttons work at once. Otherwise the
  // last slide_in_step enables them.
  if (main_offset == 0) enable_all_buttons(w, true);
}

// The buttons stand 128 below the middle, plus the box's current offset.
void msg_box::place_buttons() {
  for (auto* b : {btn1.get(), btn2.get()})
    if (b) b->y = world().view_height() / 2.0 + 128 + main_offset;
}

void msg_box::close_box() {
  // The world wakes as the box starts to leave, not when it is gone. Clearing slide_in_step keeps
  // a slide still under way from pulling against the way out.
  world().resume_all();
  set_timer(slide_in_step, 0);
  set_timer(slide_out_step, 1);
}

void msg_box::on_timer(int n) {
  auto& w = world();
  auto& s = state(w);
  switch (n) {
    case snapshot: {
      auto& c = w.canvas();
      snapshot_w = w.view_width();
      surf = c.surface_create(w.view_width() / 2, w.view_height() / 2);
      c.surface_target(surf);
      c.surface_clear(engine::c_black, 0);
      c.surface_target(-1);
      c.copy_last_frame(surf);
      suspend_beneath();
      ReadyToDraw = 1;
      set_timer(slide_in_step, 1);
      break;
    }
    case slide_in_step:
      if (main_offset <= 0) break;
      // Setting 0 and 0.6 outright drops the rounding left over from adding up steps.
      if (main_offset <= main_offset_step) {
        main_offset = 0;
        place_buttons();
        bg_alpha = 0.6;
        enable_all_buttons(w, true);
      } else {
        main_offset -= main_offset_step;
        bg_alpha += bg_alpha_step;
        place_buttons();
        set_timer(slide_in_step, 1);
      }
      break;
    case slide_out_step:
      // Without animation the box goes at the first firing. With it, the box moves until it has
      // passed its starting offset.
      if (animated() && main_offset <= std::round(0.85 * w.view_height())) {
        main_offset += main_offset_step;
        bg_alpha -= bg_alpha_step;
        place_buttons();
        set_timer(slide_out_step, 1);
      } else {
        remove();
      }
      break;
    case open_tokens:
      // current_page still names the old page while that page is slid out and pushed for the way
      // back, so it is changed last.
      create_page(w, page_shop_tokens);
      slide_out_page(w, s.current_page);
      s.previous_pages.push_back(s.current_page);
      s.current_page = page_shop_tokens;
      if (animated()) close_box();
      else remove();
      break;
  }
}

void msg_box::on_remove() {
  auto& w = world();
  // The first button outlives the box by one step on its own timer, while the second goes at once.
  // It is therefore also among the instances kept awake below.
  if (auto* b = btn1.get()) b->set_timer(msg_button::destroy_later, 1);
  if (auto* b = btn2.get()) b->remove();
  // Freed ahead of the scene_ending return, so the surface does not leak when a scene ends with
  // the box open.
  if (surf >= 0) w.canvas().surface_free(surf);
  surf = -1;
  if (w.scene_ending()) return;
  w.resume_all();
  // A shop page stays at rest (and a token page keeps sliding in over it) as the framework
  // left them before the box came.
  for (int id : shop_pages) {
    auto* shop = dynamic_cast<menu_father*>(find_page(w, id));
    // The first shop page found decides and ends the loop; if there is none, everything stays
    // awake.
    if (!shop) continue;
    auto* tokens = dynamic_cast<menu_father*>(find_page(w, page_shop_tokens));
    const engine::Instance* shop_back = shop->back_button.get();
    const engine::Instance* first = btn1.get();
    // A token page's back button is not listed; on a page still sliding in, its settle step wakes
    // it.
    w.suspend_all_except([&](const engine::Instance& i) {
      return &i == shop || &i == shop_back || &i == first || dynamic_cast<const button_med_buy_tokens*>(&i) ||
             dynamic_cast<const back_stack*>(&i) || shop->wakes_with_page(i) ||
             (tokens && (&i == tokens || tokens->wakes_with_page(i)));
    });
    break;
  }
  // The suspension above does not spare the pop-ups, so they are woken again.
  for (auto* popup : w.all<over_message_box>()) dynamic_cast<engine::Instance*>(popup)->resume();
}

void msg_box::on_draw(engine::Canvas& c) {
  if (!ReadyToDraw) return;
  auto& w = world();
  const double W = w.view_width(), H = w.view_height(), o = main_offset;
  if (animated()) {
    if (surf >= 0 && c.surface_exists(surf)) {
      // Taken at the view's width then: a wider view since is covered, centred.
      const double k = std::max(2.0, 2.0 * w.view_width() / std::max(1.0, snapshot_w));
      // Taken at 800 wide and drawn in a view 1000 wide and 480 high, the snapshot gets k = 2.5:
      // its 400 units fill the width from x 0, and y starts at -60, so top and bottom lose the
      // same. In a narrower view k stays 2 and the sides are cut.
      c.surface_draw(surf, (w.view_width() - snapshot_w / 2 * k) / 2, (w.view_height() - w.view_height() / 2.0 * k) / 2, k, k);
    }
    else c.rectangle(0, 0, W, H, engine::c_black, 1, false);
    c.rectangle(0, 0, W, H, engine::c_black, bg_alpha, false);
  } else {
    c.rectangle(0, 0, W, H, engine::c_black, 1, false);
  }
  draw_post(w, c, post_pos_x1, post_pos_y + o, post_pos_y - side_b + 200);
  draw_post(w, c, post_pos_x2, post_pos_y + o, post_pos_y - side_b + 200);
  draw_board_art(w, c, side_l, side_t + o);
  auto style = ui_text(text_size);
  // Leaves 32 units, the width of an edge tile, free on either side of the text.
  style.wrap_width = size_w - 64;
  c.text(text, text_offset_x, text_offset_y + o, style);
}

// Background and gloss stretched over the whole board; the edge tile (a top edge) turned into
// place along each side; the corner tile (top left) mirrored into each corner.
void msg_box::draw_board_art(engine::World& w, engine::Canvas& c, double l, double t) const {
  const engine::Sprite* bg = &board_bg.in(w.assets());
  const engine::Sprite* overlay = &board_overlay.in(w.assets());
  const engine::Sprite* edge = &board_edge.in(w.assets());
  const engine::Sprite* corner = &board_corner.in(w.assets());
  const double tiles_w = rap_w + 2, tiles_h = rap_h + 2, r = l + 32 * tiles_w, b = t + 32 * tiles_h;
  c.sprite_stretched(*bg, 0, l, t, 32 * tiles_w, 32 * tiles_h);
  c.sprite_stretched(*overlay, 0, l, t, 32 * tiles_w, 32 * tiles_h);
  for (int k = 0; k < static_cast<int>(rap_w); ++k) {
    const double tx = l + 32 + 32.0 * k;
    c.sprite(*edge, 0, tx, t);
    // A turned tile swings about its anchor, so the anchor moves to keep it in its cell: at 180
    // degrees, one placed at (tx + 32, b) fills tx to tx + 32 and the 32 units above b.
    c.sprite(*edge, 0, tx + 32, b, 1, 1, 180);
  }
  for (int k = 0; k < static_cast<int>(rap_h); ++k) {
    const double ty = t + 32 + 32.0 * k;
    c.sprite(*edge, 0, l, ty + 32, 1, 1, 90);
    c.sprite(*edge, 0, r, ty, 1, 1, 270);
  }
  c.sprite(*corner, 0, l, t);
  // A scale of -1 mirrors about the anchor too, so this tile fills the 32 units left of r.
  c.sprite(*corner, 0, r, t, -1, 1);
  c.sprite(*corner, 0, l, b, 1, -1);
  c.sprite(*corner, 0, r, b, -1, -1);
}

// A tap that reaches the box itself gives feedback and answers nothing.
void msg_box::on_touch_released(const engine::Touch& t) { touch_feedback(world(), t.x, t.y); }

void msg_box::fields(engine::Fields& f) {
  f("type", type);
  f("text", text);
  f("btn1_text", btn1_text);
  f("btn1_type", btn1_type);
  f("btn2_text", btn2_text);
  f("btn2_type", btn2_type);
  payload.each_field(f);
  f("vquality", vquality);
  f("surf", surf);
  f("ReadyToDraw", ReadyToDraw);
  f("font", font);
  f("size_w", size_w);
  f("size_h", size_h);
  f("rap_w", rap_w);
  f("rap_h", rap_h);
  f("side_l", side_l);
  f("side_r", side_r);
  f("side_t", side_t);
  f("side_b", side_b);
  f("text_offset_x", text_offset_x);
  f("text_offset_y", text_offset_y);
  f("main_offset", main_offset);
  f("main_offset_step", main_offset_step);
  f("bg_alpha", bg_alpha);
  f("bg_alpha_step", bg_alpha_step);
  f("post_pos_x1", post_pos_x1);
  f("post_pos_x2", post_pos_x2);
  f("post_pos_y", post_pos_y);
  engine::visit(f, "btn1", btn1);
  engine::visit(f, "btn2", btn2);
}

bool msg_box::call_handler(const std::string& name) {
  if (name == "show_box" || name == "u0") show_box();
  else if (name == "close_box" || name == "u10") close_box();
  else return false;
  return true;
}

VELQUORA_REGISTER_KIND(msg_box)

void open_question(engine::World& world, const std::string& text, msg_button::action_id yes,
                   const std::function<void(msg_box&)>& details) {
  auto& box = world.create<msg_box>(0, 0);
  box.type = 2;
  box.text = text;
  // Runs before the answers are set: details can fill in the payload or change the text, but
  // labels and actions it writes are replaced below.
  if (details) details(box);
  box.btn1_text = strings(world, text::yes);
  box.btn1_type = yes;
  box.btn2_text = strings(world, text::no);
  box.btn2_type = msg_button::close;
  // Has to come last, because show_box reads type, labels, actions and payload as it makes the
  // buttons.
  box.show_box();
}

}  // namespace game
