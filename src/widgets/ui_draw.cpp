/*
 * Draws the shared pieces of the interface: page frames, the status row, plates, signs, posts,
 * arrows and small icons. Functions that take the world look up a sprite first and, when it is
 * absent, build a similar picture from rectangles, circles and quads at about the same place and
 * size; those that take only the canvas use such shapes from the start. Nothing is kept between
 * calls, so whatever is drawn later lies on top, and outlines therefore go down before their
 * fills. Page pieces take an `offset` that moves them down the view as one.
 */
#include "widgets/ui_draw.h"

#include "state/game.h"
#include "text/format_real.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace game {

namespace {

constexpr int c_panel = rgb(40, 48, 70);
constexpr int c_panel_light = rgb(58, 70, 100);
constexpr int c_bar = rgb(236, 168, 36);
constexpr int c_bar_dark = rgb(176, 112, 20);
constexpr int c_sign = rgb(34, 132, 70);
constexpr int c_sign_light = rgb(60, 170, 96);
using std::numbers::pi;

void box(engine::Canvas& c, double x1, double y1, double x2, double y2, int color, double alpha = 1) {
  c.rectangle(x1, y1, x2, y2, color, alpha, false);
}

// The outline is a larger box underneath, so the result reaches 3 pixels beyond the given edges on
// each side. With alpha below 1 it also shows through the fill.
void outlined_box(engine::Canvas& c, double x1, double y1, double x2, double y2, int fill, double alpha = 1) {
  box(c, x1 - 3, y1 - 3, x2 + 3, y2 + 3, c_outline, alpha);
  box(c, x1, y1, x2, y2, fill, alpha);
}

// Pictures of the stat-icon sheet.
enum stat_icon { stat_token = 0, stat_car = 1 };

}  // namespace

// The result can be null, and callers test it to choose between the sprite and the drawn shape.
const engine::Sprite* ui_art(engine::World& world, const char* name) { return world.assets().sprite(name); }

engine::TextStyle ui_text(int size, engine::HAlign h, int color, const char* font) {
  engine::TextStyle s;
  s.font = font;
  s.size = size;
  s.halign = h;
  s.valign = engine::VAlign::middle;
  s.color = color;
  return s;
}

// Shrinks the size in proportion to the excess width, rounding down: size 48 measuring 400 in a
// room of 300 becomes 36. The floor of 8 keeps text legible, so a very long text can still
// overflow. A room of 0 or less leaves the style unchanged.
engine::TextStyle fitted(engine::Canvas& c, const std::string& text, engine::TextStyle style, double room) {
  const double width = c.text_width(text, style);
  if (width > room && room > 0) style.size = std::max(8, static_cast<int>(style.size * room / width));
  return style;
}

namespace {

// The frame from the interface art: panel and title bar stretched, border tiles repeated, the
// right-hand pieces mirrored.
bool draw_page_panel_art(engine::World& world, engine::Canvas& c, const page_frame_art& art) {
  const auto* panel = ui_art(world, "page_panel");
  const auto* overlay = ui_art(world, "page_panel_overlay");
  const auto* bar = ui_art(world, "page_title_bar");
  const auto* separator = ui_art(world, "page_separator");
  const auto* border = ui_art(world, "page_border");
  const auto* corner = ui_art(world, "page_corner");
  // Checked before anything is drawn, so a false result leaves the canvas untouched for the drawn
  // frame. The overlay is optional and does not count.
  if (!panel || !bar || !separator || !border || !corner) return false;
  const double w = world.view_width(), h = world.view_height(), o = art.offset;
  c.sprite_stretched(*panel, 0, 0, o, w, h);
  if (overlay) c.sprite_stretched(*overlay, 0, 0, o, w, h);
  c.sprite_stretched(*bar, 0, 32, o + 12, w - 64, 96);
  if (!art.title.empty()) c.text(art.title, w / 2, o + 60, ui_text(48));
  c.sprite_stretched(*separator, 0, 32, o + 96, w - 64, 32);
  if (art.lower_separator) c.sprite_stretched(*separator, 0, 32, o + h - 96, w - 64, 32);
  draw_frame_sides(world, c, *border, *corner, o, art.size_h);
  return true;
}

}  // namespace

void draw_frame_sides(engine::World& world, engine::Canvas& c, const engine::Sprite& border, const engine::Sprite& corner,
                      double offset, double size_h) {
  const double w = world.view_width(), h = world.view_height(), o = offset;
  const int tiles = static_cast<int>(std::ceil(size_h));
  for (int k = 0; k < tiles; ++k) {
    const double ty = o + 32 + 32.0 * k;
    c.sprite(border, 0, 0, ty);
    // A scale of -1 flips the tile about its anchor, so placed at the right edge it extends back
    // into the view. The corners below use the same trick on both axes.
    c.sprite(border, 0, w, ty, -1, 1);
  }
  c.sprite(corner, 0, 0, o);
  c.sprite(corner, 0, w, o, -1, 1);
  c.sprite(corner, 0, 0, o + h, 1, -1);
  c.sprite(corner, 0, w, o + h, -1, -1);
}

void draw_page_panel(engine::World& world, engine::Canvas& c, const page_frame_art& art) {
  // The art version draws the whole frame or nothing, so the two never mix.
  if (draw_page_panel_art(world, c, art)) return;
  const double w = world.view_width(), h = world.view_height(), o = art.offset;
  box(c, 0, o, w, o + h, c_panel);
  // Title bar and its separator.
  box(c, 32, o + 24, w - 32, o + 96, c_panel_light);
  if (!art.title.empty()) c.text(art.title, w / 2, o + 60, ui_text(48));
  // With its 3-pixel outline this bar spans offset + 96 to offset + 128, the same rows as the
  // 32-pixel separator sprite. The lower bar matches its sprite in the same way.
  outlined_box(c, 32, o + 99, w - 32, o + 125, c_bar);
  box(c, 32, o + 118, w - 32, o + 125, c_bar_dark);
  // Lower separator.
  if (art.lower_separator) outlined_box(c, 32, o + h - 93, w - 32, o + h - 67, c_bar);
  // Side borders of 32-pixel tiles, corners mirrored into place.
  const int tiles = static_cast<int>(std::ceil(art.size_h));
  for (int k = 0; k < tiles; ++k) {
    const double ty = o + 32 + 32.0 * k;
    for (double tx : {0.0, w - 32}) {
      box(c, tx, ty, tx + 32, ty + 32, c_outline);
      box(c, tx + 4, ty + 2, tx + 28, ty + 30, k % 2 ? c_bar : c_bar_dark);
    }
  }
  // Drawn after the side tiles, so the corners cover a tile that reaches into the bottom 32
  // pixels.
  for (double cx : {0.0, w - 32})
    for (double cy : {o, o + h - 32}) {
      box(c, cx, cy, cx + 32, cy + 32, c_outline);
      c.circle(cx + 16, cy + 16, 11, c_bar, 1, false);
      c.circle(cx + 16, cy + 16, 5, c_outline, 1, false);
    }
}

// The row sits 42 pixels above the bottom of the panel and moves with it. The token count comes
// from the caller, while the cars and the power-up are read from the state.
void draw_status_row(engine::World& world, engine::Canvas& c, double offset, int tokens) {
  auto& s = state(world);
  const double w = world.view_width(), y = offset + world.view_height() - 42;
  const auto* stats = ui_art(world, "icons_stat");
  if (stats) c.sprite(*stats, stat_token, 128, y, 0.6, 0.6);
  else draw_token_icon(c, 128, y, 16);
  c.text(format_real(tokens, 0, true, world.services().locale()), 163, y, ui_text(28, engine::HAlign::left));
  const double mx = w / 2;
  if (stats) {
    c.sprite(*stats, stat_car, mx - 50, y, 0.6, 0.6);
  } else {  // a small car seen from above
    outlined_box(c, mx - 70, y - 10, mx - 30, y + 10, rgb(220, 60, 60));
    box(c, mx - 50, y - 7, mx - 40, y + 7, rgb(150, 210, 240));
  }
  c.text(std::to_string(s.cars_owned.size()) + "/" + std::to_string(s.cars.size()), mx - 18, y,
         ui_text(28, engine::HAlign::left));
  // A selection of 0 draws nothing here. An index beyond the sheet, or no sheet at all, gives a
  // plain disc instead.
  if (s.selected_pwrup > 0) {
    if (const auto* icons = world.assets().sprite("pwrup_icons");
        icons && s.selected_pwrup < icons->frame_count()) {
      c.sprite(*icons, s.selected_pwrup, w - 128, y, 0.5, 0.5);
      // Frame 0 goes over the chosen icon at the same spot and scale, so it must come second.
      c.sprite(*icons, 0, w - 128, y, 0.5, 0.5);
    } else {
      c.circle(w - 128, y, 20, c_outline, 1, false);
      c.circle(w - 128, y, 17, rgb(80, 160, 230), 1, false);
    }
  }
}

// `x`, `y` is the centre, and the outline adds 3 pixels around `w` by `h`. The highlight runs from
// 4 pixels below the top to 0.4 of the height, so it needs a height above 10; at 80 it covers 4 to
// 32.
void draw_plate(engine::Canvas& c, double x, double y, double w, double h, int fill, double alpha) {
  const double l = x - w / 2, t = y - h / 2, r = x + w / 2, b = y + h / 2;
  box(c, l - 3, t - 3, r + 3, b + 3, c_outline, alpha);
  box(c, l, t, r, b, fill, alpha);
  box(c, l + 4, t + 4, r - 4, t + h * 0.4, engine::c_white, alpha * 0.18);
  box(c, l, b - 6, r, b, c_outline, alpha * 0.35);
}

void draw_sign(engine::Canvas& c, double x, double y, double w, double h, bool arrow, bool mirrored, double alpha) {
  const double l = x - w / 2, t = y - h / 2, r = x + w / 2, b = y + h / 2;
  if (!arrow) {
    draw_plate(c, x, y, w, h, c_sign, alpha);
    box(c, l + 8, t + 8, r - 8, b - 8, c_sign_light, alpha * 0.25);
    c.rectangle(l + 6, t + 6, r - 6, b - 6, engine::c_white, alpha * 0.9, true);
    return;
  }
  // The point is on the left unless mirrored.
  const double tip = h / 2, s = mirrored ? -1 : 1, tip_x = mirrored ? r : l, body_x = tip_x + s * tip;
  const double back_x = mirrored ? l : r;
  // `grow` pushes the outer edges outwards, while the seam at body_x stays put so that both parts
  // still meet. The tip moves by 1.4 times as much, about the square root of 2, because pushing
  // out two 45-degree edges shifts their meeting point that far: 4.2 pixels for 3.
  auto shape = [&](double grow, int color, double a) {
    const engine::Point body[4] = {{body_x, t - grow}, {back_x + s * grow, t - grow}, {back_x + s * grow, b + grow},
                                   {body_x, b + grow}};
    c.quad(body, color, a);
    // The last corner repeats the first, which turns the quad into a triangle.
    const engine::Point point[4] = {{tip_x - s * grow * 1.4, y}, {body_x, t - grow}, {body_x, b + grow},
                                    {tip_x - s * grow * 1.4, y}};
    c.quad(point, color, a);
  };
  shape(3, c_outline, alpha);
  shape(0, c_sign, alpha);
  // The highlight covers the body only and leaves the point plain.
  const engine::Point shine[4] = {{body_x, t + 4}, {back_x - s * 4, t + 4}, {back_x - s * 4, t + h * 0.4},
                                  {body_x, t + h * 0.4}};
  c.quad(shine, engine::c_white, alpha * 0.18);
}

void draw_token_icon(engine::Canvas& c, double x, double y, double r) {
  c.circle(x, y, r + 2, c_outline, 1, false);
  c.circle(x, y, r, rgb(250, 196, 40), 1, false);
  c.circle(x, y, r * 0.62, rgb(255, 226, 110), 1, false);
  c.circle(x, y, r * 0.62, rgb(200, 140, 20), 1, true);
}

// `x` is the middle of the post and `base_y` its foot, so a greater height grows upwards. The
// sprite keeps its own width and is stretched only in height.
void draw_post(engine::World& world, engine::Canvas& c, double x, double base_y, double height) {
  if (const auto* post = ui_art(world, "hud_post"))
    c.sprite_stretched(*post, 0, x - post->width / 2.0, base_y - height, post->width, height);
  else
    draw_post(c, x, base_y, height);
}

void draw_post(engine::Canvas& c, double x, double base_y, double height) {
  box(c, x - 9, base_y - height, x + 9, base_y, c_outline);
  box(c, x - 6, base_y - height, x + 6, base_y, rgb(150, 156, 170));
  box(c, x - 6, base_y - height, x - 2, base_y, rgb(200, 206, 220));
}

void draw_arrow(engine::Canvas& c, double x, double y, double size, double angle, int color, double alpha) {
  // The angle is in degrees, counter-clockwise from the right. The sine is negated because y grows
  // downwards, so 90 points up. (ux, uy) is the direction and (vx, vy) is perpendicular to it.
  const double a = angle * pi / 180, ux = std::cos(a), uy = -std::sin(a), vx = -uy, vy = ux;
  // The tip lies s ahead of the centre, the base 0.6 s behind it and 0.8 s to either side. For
  // size 64 and k 0.5, s is 32: the tip is 32 ahead, the base 19.2 behind and 25.6 to each side.
  auto tri = [&](double k, int col) {
    const double s = size * k;
    const engine::Point p[4] = {{x + ux * s, y + uy * s},
                                {x - ux * s * 0.6 + vx * s * 0.8, y - uy * s * 0.6 + vy * s * 0.8},
                                {x - ux * s * 0.6 - vx * s * 0.8, y - uy * s * 0.6 - vy * s * 0.8},
                                {x + ux * s, y + uy * s}};
    c.quad(p, col, alpha);
  };
  // Adding 4 / size makes s exactly 4 pixels larger at every size, so the rim does not scale with
  // the arrow. The size must not be 0.
  tri(0.5 + 4 / size, c_outline);
  tri(0.5, color);
}

void draw_arrow_art(engine::World& world, engine::Canvas& c, double x, double y, double scale, double angle, int color,
                    double alpha) {
  if (const auto* arrow = ui_art(world, "arrow")) c.sprite(*arrow, 0, x, y, scale, scale, angle, color, alpha);
  else draw_arrow(c, x, y, 64 * scale, angle, color, alpha);
}

void draw_small_icon(engine::World& world, engine::Canvas& c, int icon, double x, double y, double scale, int color,
                     double alpha) {
  // An icon number outside the sheet falls through to the drawn icons, as an absent sheet does.
  if (const auto* sheet = ui_art(world, "icons_small"); sheet && icon >= 0 && icon < sheet->frame_count())
    c.sprite(*sheet, icon, x, y, scale, scale, 0, color, alpha);
  else
    draw_small_icon(c, icon, x, y, scale, color, alpha);
}

void draw_small_icon(engine::Canvas& c, int icon, double x, double y, double scale, int color, double alpha) {
  const double k = 40 * scale;  // half the icon's size
  // Strokes never get thinner than 2 pixels: at scale 0.25 the computed 1.5 is raised to 2.
  const double lw = std::max(2.0, 6 * scale);
  // Coordinates are in half-icon units from the centre, so -1 to 1 spans the icon. A negative
  // width stands for the default stroke.
  auto line = [&](double x1, double y1, double x2, double y2, double width = -1) {
    c.line(x + x1 * k, y + y1 * k, x + x2 * k, y + y2 * k, width < 0 ? lw : width, color, alpha);
  };
  switch (icon) {
    case 0:  // the cross over a switched-off icon
      // The cross keeps its own red and ignores `color`, but follows `alpha`.
      c.line(x - k * 0.8, y - k * 0.8, x + k * 0.8, y + k * 0.8, lw * 1.6, rgb(220, 40, 40), alpha);
      c.line(x + k * 0.8, y - k * 0.8, x - k * 0.8, y + k * 0.8, lw * 1.6, rgb(220, 40, 40), alpha);
      break;
    case 1:  // challenges: a flag on its pole
      line(-0.5, 0.8, -0.5, -0.8);
      {
        const engine::Point f[4] = {{x - 0.5 * k, y - 0.8 * k}, {x + 0.6 * k, y - 0.5 * k},
                                    {x - 0.5 * k, y - 0.1 * k}, {x - 0.5 * k, y - 0.8 * k}};
        c.quad(f, color, alpha);
      }
      break;
    case 2:  // video quality: a screen on its foot
      c.rectangle(x - 0.8 * k, y - 0.6 * k, x + 0.8 * k, y + 0.35 * k, color, alpha, true);
      line(0, 0.35, 0, 0.7);
      line(-0.4, 0.7, 0.4, 0.7);
      break;
    case 3:  // speed unit: a dial with its needle
      // Eight straight pieces make the upper half circle, from the left end at (-0.8, 0.3) over
      // the top at (0, -0.5) to the right end at (0.8, 0.3).
      for (int s = 0; s <= 8; ++s) {
        const double a1 = pi * (1 - s / 8.0), a2 = pi * (1 - (s + 1) / 8.0);
        if (s < 8) line(0.8 * std::cos(a1), 0.3 - 0.8 * std::sin(a1), 0.8 * std::cos(a2), 0.3 - 0.8 * std::sin(a2));
      }
      line(0, 0.3, 0.45, -0.2);
      c.circle(x, y + 0.3 * k, 0.14 * k, color, alpha, false);
      break;
    case 4:  // sound effects: a speaker with waves
    {
      const engine::Point s[4] = {{x - 0.7 * k, y - 0.25 * k}, {x - 0.2 * k, y - 0.7 * k},
                                  {x - 0.2 * k, y + 0.7 * k}, {x - 0.7 * k, y + 0.25 * k}};
      c.quad(s, color, alpha);
      line(0.15, -0.3, 0.3, 0);
      line(0.3, 0, 0.15, 0.3);
      line(0.4, -0.6, 0.7, 0);
      line(0.7, 0, 0.4, 0.6);
      break;
    }
    case 5:  // music: two joined notes
      c.circle(x - 0.45 * k, y + 0.5 * k, 0.22 * k, color, alpha, false);
      c.circle(x + 0.45 * k, y + 0.35 * k, 0.22 * k, color, alpha, false);
      // Each stem runs just inside the right edge of its note, so they join: the left note ends at
      // -0.45 + 0.22 = -0.23 and its stem stands at -0.27.
      line(-0.27, 0.5, -0.27, -0.6);
      line(0.63, 0.35, 0.63, -0.75);
      line(-0.27, -0.6, 0.63, -0.75, lw * 1.5);
      break;
    case 6:  // settings: a gear
      for (int t = 0; t < 8; ++t) {
        const double a = t * pi / 4;
        // The teeth start at 0.45, inside the disc of 0.55 drawn next, which hides their inner
        // ends. The hub is painted in the outline colour and is not a real hole.
        line(0.45 * std::cos(a), 0.45 * std::sin(a), 0.8 * std::cos(a), 0.8 * std::sin(a), lw * 1.8);
      }
      c.circle(x, y, 0.55 * k, color, alpha, false);
      c.circle(x, y, 0.22 * k, c_outline, alpha, false);
      break;
    case 7:  // home: a house
    {
      const engine::Point roof[4] = {{x, y - 0.8 * k}, {x + 0.8 * k, y - 0.05 * k}, {x - 0.8 * k, y - 0.05 * k},
                                     {x, y - 0.8 * k}};
      c.quad(roof, color, alpha);
      c.rectangle(x - 0.55 * k, y - 0.1 * k, x + 0.55 * k, y + 0.75 * k, color, alpha, false);
      c.rectangle(x - 0.15 * k, y + 0.25 * k, x + 0.15 * k, y + 0.75 * k, c_outline, alpha, false);
      break;
    }
    case 8:  // achievements: a medal on its ribbon
      line(-0.35, -0.8, 0, -0.1, lw * 1.4);
      line(0.35, -0.8, 0, -0.1, lw * 1.4);
      c.circle(x, y + 0.3 * k, 0.45 * k, color, alpha, false);
      c.circle(x, y + 0.3 * k, 0.25 * k, c_outline, alpha, true);
      break;
    case 9:  // details: bars of a chart
      // The three bars share a foot at 0.7 and rise to 0.1, -0.3 and -0.7, so each is 0.4 taller
      // than the one before.
      c.rectangle(x - 0.7 * k, y + 0.1 * k, x - 0.35 * k, y + 0.7 * k, color, alpha, false);
      c.rectangle(x - 0.17 * k, y - 0.3 * k, x + 0.17 * k, y + 0.7 * k, color, alpha, false);
      c.rectangle(x + 0.35 * k, y - 0.7 * k, x + 0.7 * k, y + 0.7 * k, color, alpha, false);
      break;
    case 10:  // language: a globe
      c.circle(x, y, 0.75 * k, color, alpha, true);
      // A second ring just inside the first thickens the outline, as this call passes no line
      // width.
      c.circle(x, y, 0.74 * k, color, alpha, true);
      line(-0.75, 0, 0.75, 0, lw * 0.6);
      line(0, -0.75, 0, 0.75, lw * 0.6);
      // At 0.4 above or below the centre the circle is about 0.63 wide to each side, so lines
      // ending at 0.6 stay inside it.
      line(-0.6, -0.4, 0.6, -0.4, lw * 0.5);
      line(-0.6, 0.4, 0.6, 0.4, lw * 0.5);
      break;
    default:
      // An unknown number still leaves a visible ring rather than an empty spot.
      c.circle(x, y, 0.5 * k, color, alpha, true);
      break;
  }
}

}  // namespace game
