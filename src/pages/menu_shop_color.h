// The paint shop: six colour sets of six colours, one set at a time, and a preview of the car
// at the wheel in the colour last tapped. The previewed colour keeps the price of the set it
// was tapped on, whatever set is shown when it is bought.
#pragma once

#include "pages/shop_page.h"
#include "state/ids.h"
#include "widgets/focus.h"
#include "widgets/ui_draw.h"
#include "widgets/page_ids.h"

#include <array>
#include <string>

namespace game {

struct colour_set {
  int name_text;
  int price;
  std::array<int, 6> colours;  // upper row left to right, then the lower row
};
inline constexpr std::array<colour_set, 6> colour_sets = {{
    // name price  colour 1           colour 2           colour 3           colour 4           colour 5           colour 6
    {33, 100, {rgb(218, 50, 50),   rgb(0, 126, 255),   rgb(67, 218, 37),   rgb(20, 20, 20),    rgb(169, 169, 169), rgb(255, 255, 255)}},
    {34, 150, {rgb(19, 229, 237),  rgb(237, 19, 229),  rgb(168, 19, 237),  rgb(255, 192, 192), rgb(255, 150, 0),   rgb(237, 234, 19)}},
    {35, 200, {rgb(255, 96, 0),    rgb(150, 0, 0),     rgb(0, 0, 150),     rgb(0, 150, 0),     rgb(150, 80, 0),    rgb(105, 105, 105)}},
    {36, 200, {rgb(174, 230, 23),  rgb(0, 162, 255),   rgb(255, 198, 0),   rgb(217, 217, 217), rgb(236, 248, 253), rgb(254, 246, 212)}},
    {37, 250, {rgb(255, 222, 0),   rgb(0, 255, 174),   rgb(120, 134, 107), rgb(23, 165, 123),  rgb(254, 205, 243), rgb(78, 81, 128)}},
    {38, 300, {rgb(149, 106, 107), rgb(106, 122, 149), rgb(110, 149, 106), rgb(148, 149, 106), rgb(149, 106, 147), rgb(106, 149, 148)}},
}};
static_assert(colour_sets[0].colours[5] == 16777215, "the basic set ends with white");
static_assert([] {
  for (std::size_t i = 0; i < colour_sets.size(); ++i)
    if (colour_sets[i].name_text != text::color_set_names + static_cast<int>(i)) return false;
  return static_cast<int>(colour_sets.size()) == text::last(text::color_set_names) - text::color_set_names + 1;
}(), "a colour set's name is the text of its row");

class menu_shop_color : public shop_page, public touch_focus {
  VELQUORA_KIND(menu_shop_color)
  VELQUORA_PAGE(page_shop_color)
 public:
  int page = 1;
  std::string color_set_name;
  int color_price = 0;
  int color_box1 = 0, color_box2 = 0, color_box3 = 0, color_box4 = 0, color_box5 = 0, color_box6 = 0;
  int car_color = 16777215;
  int selected_color_price = 0;
  int car_sprite = 0;
  double spacer_x = 0, spacer_y = 0;
  double column1 = 0, column2 = 0, column3 = 0, preview_x = 0;
  double row_upper = 0, row_lower = 0, arrow_row = 0, set_name_y = 0, preview_y = 0, buy_row = 0;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void on_touch_released(const engine::Touch& t) override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
  void refresh() override { refresh_counts(); }

  void load_color_set();
 protected:
  void touch_regions(std::vector<focus_box>& out) const override;
  void relayout() override;
  std::string title() const override;

 private:
  int box(int k) const;
};

}  // namespace game
