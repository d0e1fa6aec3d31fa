// The drawing API game code draws through. Colours are 24-bit numbers, red + 256 * green +
// 65536 * blue; alpha is 0..1; angles are degrees counter-clockwise; y grows downward.
#pragma once

#include "engine/assets.h"

#include <numbers>
#include <string>

namespace engine {

constexpr int rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int c_white = 16777215;
constexpr int c_black = 0;
// One degree in radians.
constexpr double deg = std::numbers::pi / 180.0;

enum class Blend { normal, additive };
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct TextStyle {
  std::string font = "text";  // "display" or "text"
  int size = 24;              // pixel height
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;
  int color = c_white;
  double alpha = 1;
  double wrap_width = -1;  // -1: no wrapping
  double line_height = -1; // -1: the font's own
};

struct Point {
  double x = 0, y = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual int view_width() const = 0;
  virtual int view_height() const = 0;

  // A frame starts cleared and ends presented; the finished frame is kept for copy_last_frame.
  virtual void begin_frame(int clear_color) = 0;
  virtual void end_frame() = 0;

  // A sprite frame with its origin at x, y, scaled, then rotated about the origin.
  virtual void sprite(const Sprite& s, int frame, double x, double y, double xscale = 1, double yscale = 1,
                      double angle = 0, int color = c_white, double alpha = 1) = 0;
  // A sprite frame stretched to the box (x, y) - (x + w, y + h), origin ignored.
  virtual void sprite_stretched(const Sprite& s, int frame, double x, double y, double w, double h,
                                int color = c_white, double alpha = 1) = 0;
  // A part of a sprite frame (source rectangle in frame pixels) at x, y, scaled.
  virtual void sprite_part(const Sprite& s, int frame, double left, double top, double w, double h, double x,
                           double y, double xscale = 1, double yscale = 1, int color = c_white,
                           double alpha = 1) = 0;
  // A background image with its top-left at x, y.
  virtual void background(const Background& b, double x, double y, double xscale = 1, double yscale = 1,
                          int color = c_white, double alpha = 1) = 0;
  virtual void rectangle(double x1, double y1, double x2, double y2, int color, double alpha, bool outline) = 0;
  virtual void circle(double x, double y, double r, int color, double alpha, bool outline) = 0;
  virtual void line(double x1, double y1, double x2, double y2, double width, int color, double alpha) = 0;
  // A filled quadrilateral, corners in order.
  virtual void quad(const Point (&corners)[4], int color, double alpha) = 0;

  // "#" and "\n" break lines.
  virtual void text(const std::string& utf8, double x, double y, const TextStyle& style) = 0;
  virtual double text_width(const std::string& utf8, const TextStyle& style) = 0;
  virtual double text_height(const std::string& utf8, const TextStyle& style) = 0;

  virtual void set_blend(Blend b) = 0;

  // Off-screen surfaces. Ids are never reused; -1 targets the screen.
  virtual int surface_create(int w, int h) = 0;
  virtual void surface_free(int id) = 0;
  virtual bool surface_exists(int id) const = 0;
  virtual void surface_target(int id) = 0;
  virtual void surface_clear(int color, double alpha) = 0;
  virtual void surface_draw(int id, double x, double y, double xscale = 1, double yscale = 1, int color = c_white,
                            double alpha = 1) = 0;
  // Copies the last completed frame into a surface, scaled to its size.
  virtual void copy_last_frame(int id) = 0;

  // Device settings of the video-quality levels.
  virtual void set_filtering(bool linear) = 0;
  virtual void set_alpha_reference(int reference) = 0;
  virtual void set_vsync(bool on) = 0;
  virtual bool filtering() const = 0;
  virtual int alpha_reference() const = 0;
  virtual bool vsync() const = 0;
};

}  // namespace engine
