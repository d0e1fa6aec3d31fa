// A share or follow button of the token page: opens the network's page and pays tokens, 50 for a
// share once a day, 250 for a follow once ever.
// States: fading in (`alpha` rises by `alpha_step`), shown, pressed (the address opened, the
// reward paid when due).
#pragma once

#include "widgets/ui_widget.h"

#include <string>
#include <string_view>

namespace game {

// Every character outside the unreserved set of web addresses as %XX.
std::string percent_encode(std::string_view text);

class button_social : public ui_widget {
  VELQUORA_KIND(button_social)
 public:
  enum type_id {
    share_facebook = 0,
    share_google_plus = 1,
    share_twitter = 2,
    follow_facebook = 3,
    follow_google_plus = 4,
    follow_twitter = 5,
    follow_steam = 6,
    follow_youtube = 7,
  };

  int type = 0;
  double alpha = 0;
  double alpha_step = 0;

  void on_create() override;
  void on_step() override;
  void on_touch_pressed(const engine::Touch& t) override;
  void on_draw(engine::Canvas& c) override;
  void press() override;
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;
};

}  // namespace game
