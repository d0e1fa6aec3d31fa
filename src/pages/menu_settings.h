// The settings page: five value selectors (video quality, music volume, sound-effect volume,
// speedometer unit, language). Each step of a selector applies and saves its setting at once;
// closing the page writes nothing.
#pragma once

#include "engine/handle.h"
#include "widgets/menu_father.h"
#include "widgets/page_ids.h"

namespace game {

class ui_scrollbar_text_h;
class button_med_controls;

class menu_settings : public menu_father {
  VELQUORA_KIND(menu_settings)
  VELQUORA_PAGE(page_settings)
 public:
  engine::Handle<ui_scrollbar_text_h> video_options, music_options, audio_options, bgs_options, lang_options;
  engine::Handle<button_med_controls> controls_button;

  void on_create() override;
  void on_timer(int n) override;
  void refresh() override;  // every text of the page again, in the current language
  void fields(engine::Fields& f) override;
  bool call_handler(const std::string& name) override;

 protected:
  std::string title() const override;
  // The language selector stands where the lower separator would be.
  bool lower_separator() const override { return false; }
};

}  // namespace game
