// contact_sheet DATA_DIR OUT.png [KEY_PREFIX...]
// Lays every sprite frame and every background of a generated data folder out on labelled cells
// over a checkerboard, so art can be reviewed at a glance. Pages that would grow past the page
// height continue in OUT_2.png, OUT_3.png, ...
#include <cairo.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads a manifest, loads the images it names, turns sprite frames and backgrounds into a flat
// list of regions, packs those into shelves and pages, and writes each page as a PNG. Data passes
// one way: main builds every Item, then the Cells that point at them, and write_page only draws
// what the layout has fixed. The source surfaces are shared by all these steps and stay alive
// until the last page is written.
constexpr int page_w = 2400;
constexpr int page_max_h = 4000;
constexpr int cell_max = 224;  // larger images are scaled down into this box
constexpr int label_h = 30;
constexpr int gap = 10;

struct Item {
  std::string caption;
  cairo_surface_t* source;  // atlas or background, not owned
  int x, y, w, h;           // region of the source
  double ox, oy;            // origin, marked on sprites; negative for none
};

// Points into main's items vector, so that vector must be complete before layout; growing it later
// could move the Items and leave these pointers dangling.
struct Cell {
  const Item* item;
  int x, y, w, h;  // placed image box
  double scale;
};

void checker(cairo_t* cr, int x, int y, int w, int h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  // Both loops round up to cover a partial last square, and the clip trims it: for w = 20, three
  // squares span 24 pixels and 4 are cut.
  for (int j = 0; j * 8 < h; ++j)
    for (int i = 0; i * 8 < w; ++i) {
      const double v = ((i + j) % 2) ? 0.78 : 0.62;
      cairo_set_source_rgb(cr, v, v, v);
      cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
      cairo_fill(cr);
    }
  cairo_restore(cr);
}

void caption(cairo_t* cr, const std::string& text, double x, double y, double max_w) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  double size = 13;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Long text shrinks in proportion, but not below 7: an advance of 300 in 234 gives 13 * 234 /
  // 300, about 10.1. At the floor, text can still run past max_w.
  if (e.x_advance > max_w) {
    size = std::max(7.0, size * max_w / e.x_advance);
    cairo_set_font_size(cr, size);
  }
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

bool write_page(const std::vector<Cell>& cells, int height, const fs::path& path) {
  // The page is only as wide as its rightmost cell needs; with no cells it is still a valid 20
  // pixel wide image.
  int width = 2 * gap;
  for (const Cell& c : cells) width = std::max(width, c.x + std::max(c.w, 128) + gap);
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(page);
  cairo_set_source_rgb(cr, 0.13, 0.14, 0.18);
  cairo_paint(cr);
  for (const Cell& c : cells) {
    const Item& it = *c.item;
    checker(cr, c.x, c.y, c.w, c.h);
    cairo_save(cr);
    // The box was rounded to whole pixels while the scaled image was not, so the clip keeps the
    // drawing inside the checkerboard.
    cairo_rectangle(cr, c.x, c.y, c.w, c.h);
    cairo_clip(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, c.scale, c.scale);
    // The offset comes after the scale, so it counts source pixels: it brings the region's top
    // left corner to the cell's corner. The filter has to follow, since setting a source installs
    // a new pattern.
    cairo_set_source_surface(cr, it.source, -it.x, -it.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_rectangle(cr, 0, 0, it.w, it.h);
    cairo_fill(cr);
    cairo_restore(cr);
    // Only ox decides whether there is a mark. It is drawn after the restore, so the cross keeps
    // its size at any scale and is not cut off at the image edge.
    if (it.ox >= 0) {
      const double px = c.x + it.ox * c.scale, py = c.y + it.oy * c.scale;
      cairo_set_source_rgba(cr, 1, 0, 0.6, 0.9);
      cairo_set_line_width(cr, 1);
      cairo_move_to(cr, px - 4, py);
      cairo_line_to(cr, px + 4, py);
      cairo_move_to(cr, px, py - 4);
      cairo_line_to(cr, px, py + 4);
      cairo_stroke(cr);
    }
    caption(cr, it.caption, c.x, c.y + c.h + 13, std::max(c.w, cell_max / 2) + gap);
    const std::string size = std::to_string(it.w) + "x" + std::to_string(it.h);
    // Relies on the font face that caption() leaves selected; only the size changes.
    cairo_set_font_size(cr, 10);
    cairo_set_source_rgb(cr, 0.6, 0.65, 0.75);
    cairo_move_to(cr, c.x, c.y + c.h + 25);
    cairo_show_text(cr, size.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_flush(page);
  // Cairo keeps earlier errors on the surface, so a failed creation also shows up here as a failed
  // write.
  const bool ok = cairo_surface_write_to_png(page, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(page);
  return ok;
}

// Page 1 keeps the given name; for n = 2, "out/sheet.png" becomes "out/sheet_2.png".
fs::path page_path(const fs::path& first, int n) {
  if (n == 1) return first;
  return first.parent_path() / (first.stem().string() + "_" + std::to_string(n) + first.extension().string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: contact_sheet DATA_DIR OUT.png [KEY_PREFIX...]\n";
    return 2;
  }
  const fs::path data = argv[1];
  const fs::path out = argv[2];
  // Only keys starting with one of the given prefixes (backgrounds as "bg KEY"); all without.
  std::vector<std::string> prefixes(argv + 3, argv + argc);
  auto wanted = [&](const std::string& key) {
    if (prefixes.empty()) return true;
    for (const auto& p : prefixes)
      if (key.rfind(p, 0) == 0) return true;
    return false;
  };
  std::ifstream in(data / "manifest.json");
  if (!in) {
    std::cerr << "contact_sheet: no manifest in " << data << "\n";
    return 1;
  }
  // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
  const json manifest = json::parse(in, nullptr, false);
  if (manifest.is_discarded()) {
    std::cerr << "contact_sheet: manifest is not JSON\n";
    return 1;
  }

  std::vector<cairo_surface_t*> surfaces;
  auto load = [&](const fs::path& p) -> cairo_surface_t* {
    // Cairo returns an error surface rather than null on failure, so the status has to be checked.
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      std::cerr << "contact_sheet: cannot read " << p << "\n";
      cairo_surface_destroy(s);
      return nullptr;
    }
    surfaces.push_back(s);
    return s;
  };
  std::vector<cairo_surface_t*> atlases;
  const json atlas_names = manifest.value("atlases", json::array());
  for (const auto& name : atlas_names) {
    cairo_surface_t* s = load(data / name.get<std::string>());
    // Frames refer to atlases by position, so skipping an unreadable one would shift every later
    // index.
    if (!s) return 1;
    atlases.push_back(s);
  }

  // Keys in the manifest's order (sorted), numbers by value so "7" comes before "10".
  auto key_less = [](const std::string& a, const std::string& b) {
    const bool na = !a.empty() && a.find_first_not_of("0123456789") == std::string::npos;
    const bool nb = !b.empty() && b.find_first_not_of("0123456789") == std::string::npos;
    // All-digit keys sort ahead of the rest. Between two of them the shorter is smaller, so "7"
    // precedes "10" without any conversion that could overflow.
    if (na != nb) return na;
    if (na && a.size() != b.size()) return a.size() < b.size();
    return a < b;
  };
  std::vector<Item> items;
  std::vector<std::string> keys;
  const json sprites = manifest.value("sprites", json::object());
  const json backgrounds = manifest.value("backgrounds", json::object());
  for (auto it = sprites.begin(); it != sprites.end(); ++it) keys.push_back(it.key());
  std::sort(keys.begin(), keys.end(), key_less);
  for (const auto& k : keys) {
    if (!wanted(k)) continue;
    const json& s = sprites[k];
    const auto& frames = s["frames"];
    for (size_t f = 0; f < frames.size(); ++f) {
      const int a = frames[f]["atlas"];
      if (a < 0 || a >= static_cast<int>(atlases.size())) {
        std::cerr << "contact_sheet: sprite " << k << " names a missing atlas\n";
        return 1;
      }
      items.push_back({k + " [" + std::to_string(f) + "]", atlases[a], frames[f]["x"], frames[f]["y"],
                       s["width"], s["height"], s.value("xorigin", 0.0), s.value("yorigin", 0.0)});
    }
  }
  keys.clear();
  for (auto it = backgrounds.begin(); it != backgrounds.end(); ++it) keys.push_back(it.key());
  std::sort(keys.begin(), keys.end(), key_less);
  for (const auto& k : keys) {
    // The "bg " prefix is part of the text matched, so a plain "7" selects sprites only.
    const std::string caption = "bg " + k;
    if (!wanted(caption)) continue;
    const json& b = backgrounds[k];
    cairo_surface_t* s = load(data / b["file"].get<std::string>());
    if (!s) return 1;
    items.push_back({caption, s, 0, 0, b["width"], b["height"], -1, -1});
  }

  // Shelf layout; a new page starts when the next shelf would pass the page height.
  std::vector<std::vector<Cell>> pages(1);
  std::vector<int> heights;
  int x = gap, y = gap, shelf = 0;
  for (const Item& it : items) {
    const int big = it.source && it.w > 0 ? std::max(it.w, it.h) : 1;
    // Images are only ever shrunk: 448x112 gets scale 0.5 and becomes 224x56, while a 16x16 one
    // stays as it is.
    const double scale = big > cell_max ? double(cell_max) / big : 1.0;
    const int w = std::max(1, int(std::lround(it.w * scale)));
    const int h = std::max(1, int(std::lround(it.h * scale)));
    // Narrow images still reserve 128 pixels to leave room for the caption, so at most 17 of them
    // fit on a shelf.
    const int cw = std::max(w, 128);
    if (x + cw + gap > page_w) {
      x = gap;
      y += shelf + label_h + gap;
      shelf = 0;
    }
    // Checked per item, so a taller image can move to a new page in mid-shelf. The test for an
    // empty page prevents a blank one from being left behind.
    if (y + h + label_h + gap > page_max_h && !pages.back().empty()) {
      heights.push_back(y + shelf + label_h + gap);
      pages.emplace_back();
      x = gap;
      y = gap;
      shelf = 0;
    }
    pages.back().push_back({&it, x, y, w, h, scale});
    x += cw + gap;
    shelf = std::max(shelf, h);
  }
  // Closes the last page, keeping heights the same length as pages; with no items it gives a
  // height of 50.
  heights.push_back(y + shelf + label_h + gap);

  int rc = 0;
  for (size_t p = 0; p < pages.size(); ++p) {
    const fs::path path = page_path(out, static_cast<int>(p + 1));
    // A failed page sets the exit code but does not stop the remaining pages.
    if (!write_page(pages[p], heights[p], path)) {
      std::cerr << "contact_sheet: cannot write " << path << "\n";
      rc = 1;
    }
  }
  for (auto* s : surfaces) cairo_surface_destroy(s);
  std::cout << items.size() << " images on " << pages.size() << " page(s)\n";
  return rc;
}
