// The medium buttons of the full-screen pages: BACK at the top left, the token button at the top
// right of the shops.
#pragma once

#include "widgets/ui_widget.h"

namespace game {

class button_med_back : public ui_widget {
  VELQUORA_KIND(button_med_back)
 public:
  std::string string_back;

  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
  void fields(engine::Fields& f) override;
  int focus_priority(int) const override { return -1; }
};

// CONTROLS at the top right of the settings page: a notice listing the keys and pad buttons.
class button_med_controls : public ui_widget {
  VELQUORA_KIND(button_med_controls)
 public:
  std::string label;

  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
};

class button_med_buy_tokens : public ui_widget {
  VELQUORA_KIND(button_med_buy_tokens)
 public:
  void on_create() override;
  void press() override;
  void on_draw(engine::Canvas& c) override;
};

}  // namespace game
