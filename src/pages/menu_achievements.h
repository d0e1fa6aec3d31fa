// The game's own list of the ten achievements, where the platform has no achievements service:
// unlocked ones in white, locked ones in light grey.
#pragma once

#include "pages/list_page.h"
#include "widgets/page_ids.h"

#include <vector>

namespace game {

class menu_achievements : public list_page {
  VELQUORA_KIND(menu_achievements)
  VELQUORA_PAGE(page_achievements)
 public:
  std::vector<int> list_achievement;

  void on_create() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;

  static constexpr double row_height = 142;
  static constexpr double list_top = 130;

 protected:
  int row_count() const override;
  double row_start(int r) const override { return list_top + r * row_height; }
  double row_size() const override { return row_height; }
  std::string title() const override;
};

}  // namespace game
