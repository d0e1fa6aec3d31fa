// The catalogue of the forty challenges, in five groups. It shows what each asks, not which
// ones the player has done.
#pragma once

#include "pages/list_page.h"
#include "widgets/page_ids.h"

namespace game {

class menu_challenges : public list_page {
  VELQUORA_KIND(menu_challenges)
  VELQUORA_PAGE(page_challenges)
 public:
  void on_create() override;
  void on_draw(engine::Canvas& c) override;

  static constexpr double row_height = 110;
  static constexpr double list_top = 130;
  // The top of row r inside the list, counting the separators before it.
  static double row_top(int r);

 protected:
  std::string title() const override;
  int row_count() const override;
  double row_start(int r) const override { return row_top(r); }
  double row_size() const override { return row_height; }
};

}  // namespace game
