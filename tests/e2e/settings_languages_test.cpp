// The settings page as a player uses it: each language in turn, the other selectors, what the
// save file keeps, and the next start of the program in the language chosen last.
#include "e2e/player.h"

#include <algorithm>

namespace e2e {
namespace {

// Frames for the puffs of the last tap to clear.
constexpr int settle = 120;

enum selector { video = 0, music = 1, effects = 2, unit = 3, language = 4 };

class SettingsPage : public Player {
 protected:
  json selector_of(int type) {
    const auto s = find("ui_scrollbar_text_h", [type](const json& i) { return i["fields"]["type"] == type; });
    if (!s) throw std::runtime_error("no selector of type " + std::to_string(type));
    return *s;
  }
  // The value the selector shows.
  std::string shown(int type) {
    const auto f = selector_of(type)["fields"];
    return f["value"].at(f["index"].get<size_t>());
  }
  // Taps the arrow zone on one side of a selector, as a finger would.
  void step(int type, int direction) {
    const auto s = selector_of(type);
    tap(s["x"].get<double>() + 192 * direction, s["y"].get<double>());
  }
  void open_settings() {
    press_mini(6);
    if (!wait_until([&] { return find("ui_scrollbar_text_h", [](const json& i) { return i["fields"]["disabled"] == 0; }).has_value(); }, 120))
      throw std::runtime_error("the settings selectors were never enabled");
  }
  std::vector<std::string> button_texts() {
    std::vector<std::string> out;
    for (const auto& b : instances("button")) out.push_back(b["fields"]["text"]);
    return out;
  }
};

TEST_F(SettingsPage, every_language_relabels_at_once_is_saved_and_comes_back_at_the_next_start) {
  install(150);
  start();
  open_settings();
  frames(settle);
  const auto english = screenshot("settings_en");
  EXPECT_TRUE(matches_golden(english));
  EXPECT_EQ(shown(language), "ENGLISH");
  EXPECT_EQ(selector_of(video)["fields"]["title"], "VIDEO QUALITY");

  struct Case {
    std::string code, name, video_title, language_title, back, golden_before;
  } const steps[] = {
      {"it", "ITALIANO", "QUALITÀ VIDEO", "LINGUA", "IND.", "settings_en"},
      {"es", "ESPAÑOL", "CALIDAD DE VÍDEO", "IDIOMA", "ATRÁS", "settings_it"},
  };
  std::vector<std::filesystem::path> pictures{english};
  for (const auto& c : steps) {
    step(language, +1);
    const auto s = dump()["state"];
    EXPECT_EQ(s["language"], c.code);
    EXPECT_EQ(save().raw("settings", "language"), c.code);
    EXPECT_EQ(shown(language), c.name);
    EXPECT_EQ(selector_of(video)["fields"]["title"], c.video_title);
    EXPECT_EQ(selector_of(language)["fields"]["title"], c.language_title);
    EXPECT_EQ((*find("button_med_back"))["fields"]["string_back"], c.back);
    // Percentages read the same in every language.
    EXPECT_EQ(shown(music), "100%");
    frames(settle);
    pictures.push_back(screenshot("settings_" + c.code));
    EXPECT_TRUE(matches_golden(pictures.back()));
    // The language before would not pass for this one.
    EXPECT_FALSE(looks_like(pictures.back(), c.golden_before));
  }
  EXPECT_FALSE(same_picture(pictures[0], pictures[1]));
  EXPECT_FALSE(same_picture(pictures[1], pictures[2]));

  // Past the last language the arrow does nothing.
  step(language, +1);
  EXPECT_EQ(dump()["state"]["language"], "es");

  // Back to English: the page looks exactly as it did, for nothing behind it moved.
  step(language, -1);
  step(language, -1);
  frames(settle);
  EXPECT_EQ(save().raw("settings", "language"), "en");
  EXPECT_TRUE(same_picture(english, screenshot("settings_en_again")));
  // The golden catches a page that lost only its BACK button.
  run("set button_med_back.visible false");
  frames(1);
  EXPECT_FALSE(looks_like(screenshot("settings_en_no_back"), "settings_en"));
  run("set button_med_back.visible true");
  frames(1);

  // The other selectors, each saved as it is stepped.
  step(music, -1);
  step(effects, -1);
  step(effects, -1);
  step(unit, +1);
  step(video, -1);
  step(language, +1);
  step(language, +1);
  {
    const SaveFile f = save();
    EXPECT_EQ(f.raw("settings", "music"), "9");
    EXPECT_EQ(f.raw("settings", "soundfx"), "8");
    EXPECT_EQ(f.raw("settings", "speed_m"), "kmh");
    EXPECT_EQ(f.raw("settings", "vquality"), "2");
    EXPECT_EQ(f.raw("settings", "language"), "es");
  }
  EXPECT_EQ(shown(unit), "km/h");

  // Closing with the back key leaves the main menu in Spanish.
  run("key back");
  ASSERT_TRUE(wait_until([&] { return !find("menu_settings").has_value() && find("menu_main").has_value(); }, 120));
  // The shops hub speaks Spanish too.
  press_button(3);
  frames(30);
  const auto texts = button_texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "VOLVER"), texts.end()) << json(texts).dump();
  run("key back");
  frames(60);
  const auto back_home = button_texts();
  EXPECT_NE(std::find(back_home.begin(), back_home.end(), "JUGAR"), back_home.end()) << json(back_home).dump();

  // A new start on an English device keeps the saved choices.
  start("en_US");
  frames(60);
  const auto s = dump()["state"];
  EXPECT_EQ(s["language"], "es");
  EXPECT_EQ(s["music"], 9);
  EXPECT_EQ(s["soundfx"], 8);
  EXPECT_EQ(s["speed_m"], "kmh");
  EXPECT_EQ(s["vquality"], 2);
  const auto main_texts = button_texts();
  EXPECT_NE(std::find(main_texts.begin(), main_texts.end(), "TIENDAS"), main_texts.end()) << json(main_texts).dump();
  screenshot("menu_es");
  open_settings();
  EXPECT_EQ(shown(unit), "km/h");
  EXPECT_EQ(selector_of(video)["fields"]["index"], 2);
  EXPECT_EQ(shown(language), "ESPAÑOL");
}

}  // namespace
}  // namespace e2e
