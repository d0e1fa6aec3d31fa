/*
 * Builds the five selectors and the controls button of the settings page, and keeps their captions
 * in the current language. on_create sets the selectors up from tables indexed by type and stores
 * handles that the later methods go through. refresh writes the captions, both at creation and
 * when called by name, and on_timer makes the controls usable once the page has settled.
 */
#include "pages/menu_settings.h"

#include "engine/kinds.h"
#include "engine/world.h"
#include "state/game.h"
#include "state/ids.h"
#include "text/strings.h"
#include "widgets/button_med_back.h"
#include "widgets/button_med_controls.h"
#include "pages/ui_scrollbar_text_h.h"

#include <string>
#include <vector>

namespace game {

namespace {

// The language names read the same in every language.
const std::vector<std::string> language_names = {"ENGLISH", "ITALIANO", "ESPAÑOL"};
// This table, title_texts, max_indices and the two arrays in on_create share one index, the
// selector's type. A new or moved row must change in all five.
constexpr int rest_y[] = {180, 295, 410, 525, 640};
constexpr int title_texts[] = {text::video_quality, text::music_volume, text::sound_volume, text::speedometer,
                               text::language};
// The highest index, not the number of choices: 10 goes with the eleven values from 0% to 100%,
// and 1 with the two speed units.
constexpr int max_indices[] = {3, 10, 10, 1, 2};

std::vector<std::string> percentages() {
  std::vector<std::string> out;
  for (int k = 0; k <= 10; ++k) out.push_back(std::to_string(k * 10) + "%");
  return out;
}

std::vector<std::string> quality_names(engine::World& w) {
  std::vector<std::string> out;
  for (int id = text::quality_names; id <= text::last(text::quality_names); ++id) out.push_back(strings(w, id));
  return out;
}

}  // namespace

void menu_settings::on_create() {
  menu_father::on_create();
  auto& w = world();
  const auto& s = state(w);
  // The starting choices, in type order. Any speed unit other than "mph" selects index 1, which is
  // "km/h" in the value list below.
  const int current[] = {s.vquality, s.music, s.soundfx, s.speed_m == "mph" ? 0 : 1, language_index(s.language)};
  engine::Handle<ui_scrollbar_text_h>* slots[] = {&video_options, &music_options, &audio_options, &bgs_options,
                                                  &lang_options};
  for (int type = 0; type < 5; ++type) {
    auto& sel = w.create<ui_scrollbar_text_h>(w.view_width() - 304, 0);
    sel.type = type;
    sel.max_index = max_indices[type];
    sel.index = current[type];
    if (type == ui_scrollbar_text_h::video_quality) sel.value = quality_names(w);
    else if (type == ui_scrollbar_text_h::speed_unit) sel.value = {"mph", "km/h"};
    else if (type == ui_scrollbar_text_h::language_choice) sel.value = language_names;
    else sel.value = percentages();
    add_object(sel, rest_y[type], [](double W) { return W - 304; });
    *slots[type] = &sel;
  }
  auto& controls = w.create<button_med_controls>(w.view_width() - 128, offset + 59);
  controls_button = &controls;
  add_object(controls, 59, [](double W) { return W - 128; });
  refresh();
  // The handles were all filled in the loop above, so they are used here without a null check,
  // unlike in refresh and on_timer.
  for (auto* sel : {video_options.get(), music_options.get(), audio_options.get(), bgs_options.get(), lang_options.get()})
    sel->init_arrows();
}

// Reads the texts again through strings(). Percentages, speed units and language names are left
// alone because they do not depend on the language. Controls that no longer exist are skipped.
void menu_settings::refresh() {
  auto& w = world();
  ui_scrollbar_text_h* sels[] = {video_options.get(), music_options.get(), audio_options.get(), bgs_options.get(),
                                 lang_options.get()};
  for (int type = 0; type < 5; ++type)
    if (sels[type]) sels[type]->title = strings(w, title_texts[type]);
  if (auto* v = video_options.get()) v->value = quality_names(w);
  // The page's BACK button would otherwise keep the language it was created in.
  if (auto* b = back_button.get()) b->string_back = strings(w, text::back);
  if (auto* b = controls_button.get()) b->label = strings(w, text::controls);
}

// Once the page has settled the selectors are its own controls: awake and taking taps.
void menu_settings::on_timer(int n) {
  menu_father::on_timer(n);
  // The base class handles the timer first. A page already leaving must not have its controls
  // woken again, so settling counts only while it stays.
  if (n != settle || leaving()) return;
  for (auto* sel : {video_options.get(), music_options.get(), audio_options.get(), bgs_options.get(), lang_options.get()})
    if (sel) {
      sel->resume();
      sel->disabled = 0;
    }
  if (auto* b = controls_button.get()) {
    b->resume();
    b->disabled = 0;
  }
}

std::string menu_settings::title() const { return strings(world(), text::settings); }

void menu_settings::fields(engine::Fields& f) {
  menu_father::fields(f);
  engine::visit(f, "video_options", video_options);
  engine::visit(f, "music_options", music_options);
  engine::visit(f, "audio_options", audio_options);
  engine::visit(f, "bgs_options", bgs_options);
  engine::visit(f, "lang_options", lang_options);
}

bool menu_settings::call_handler(const std::string& name) {
  if (name == "refresh" || name == "u0") {
    refresh();
    return true;
  }
  return menu_father::call_handler(name);
}

VELQUORA_REGISTER_KIND(menu_settings)
VELQUORA_REGISTER_PAGE(menu_settings)

}  // namespace game
