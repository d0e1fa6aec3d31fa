// The harness as other tools see it: the real binary, its exit codes and its output.
#include "engine/kinds.h"
#include "support/harness.h"
#include "support/process.h"
#include "text/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

struct Ran {
  int code = -1;
  std::string out, err;
};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Runs the game binary with a script on standard input.
Ran run_binary(const std::string& args, const std::string& script, const test::TempDir& dir) {
  const auto script_path = dir.path / "script.txt";
  const auto err_path = dir.path / "stderr.txt";
  std::ofstream(script_path, std::ios::binary) << script;
  test::set_env("SDL_VIDEODRIVER", "dummy");
  test::set_env("VELQUORA_DATA", VELQUORA_DATA_DIR);
  const test::Ran ran = test::run_program(VELQUORA_BINARY, words(args), script_path.string(), err_path.string());
  Ran r;
  r.code = ran.code;
  r.out = ran.out;
  std::ifstream e(err_path);
  r.err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}

constexpr const char* busy_script =
    "frames 30\n"
    "tap 640 400\n"
    "frames 90\n"
    "dump\n"
    "instances intro\n"
    "layers\n"
    "sounds\n"
    "urls\n";

TEST(Harness, same_seed_and_script_give_identical_output) {
  test::TempDir a, b;
  const Ran first = run_binary("--headless --seed 7 --date 2026-12-23 --locale en_US --script -", busy_script, a);
  const Ran second = run_binary("--headless --seed 7 --date 2026-12-23 --locale en_US --script -", busy_script, b);
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  // Every printed line is one JSON object with the frame it was taken at.
  std::istringstream lines(first.out);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    const auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j.at("frame").get<int>(), 122) << line;
  }
  EXPECT_EQ(count, 5);
}

// A minute of the built-in driver at the highest quality, then the last hit and the game-over
// page writing the run's results: two processes with the same seed print the same bytes and
// leave the same save. A run that never starts or never ends cannot pass.
TEST(Harness, a_seeded_minute_of_driving_is_the_same_in_two_processes) {
  constexpr const char* minute =
      "set vquality 3\n"
      "goto run_scene\n"
      "frames 2\n"
      "autopilot on\n"
      "frames 3600\n"
      "dump\n"
      "instances car_father\n"
      "sounds\n"
      "set health 1\n"
      "call player_car take_hit\n"
      "waitfor menu_gameover 900\n"
      "frames 120\n"
      "dump\n"
      "instances menu_gameover\n";
  struct Drive {
    Ran ran;
    std::string save;
  };
  auto drive = [&](const test::TempDir& dir) {
    Drive d;
    const auto folder = dir.path / "save";
    std::filesystem::create_directories(folder);
    d.ran = run_binary("--headless --seed 23 --date 2026-12-23 --locale en_US --save-dir " + folder.string() +
                           " --script -",
                       minute, dir);
    std::ifstream in(folder / "save_data.ini", std::ios::binary);
    d.save.assign(std::istreambuf_iterator<char>(in), {});
    return d;
  };
  test::TempDir a, b;
  const Drive first = drive(a), second = drive(b);
  ASSERT_EQ(first.ran.code, 0) << first.ran.err;
  ASSERT_EQ(second.ran.code, 0) << second.ran.err;
  std::vector<nlohmann::json> lines;
  std::istringstream in(first.ran.out);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 6u) << first.ran.out;
  // Driving: a minute in, traffic passed; then the page of the results.
  EXPECT_EQ(lines[0].at("scene"), "run_scene");
  EXPECT_GT(lines[0].at("state").at("score_cars_avoided").get<int>(), 10);
  EXPECT_TRUE(lines[3].at("found").get<bool>());
  EXPECT_EQ(lines[4].at("state").at("health").get<int>(), 0);
  EXPECT_FALSE(lines[5].at("instances").empty()) << "no game-over page";
  EXPECT_NE(first.save.find("record = "), std::string::npos) << "no results saved:\n" << first.save;
  EXPECT_TRUE(first.ran.out == second.ran.out) << "the two processes printed different output";
  EXPECT_EQ(std::hash<std::string>{}(first.save), std::hash<std::string>{}(second.save))
      << "the two saves differ:\n" << first.save << "\n---\n" << second.save;
}

TEST(Harness, bad_lines_stop_with_their_line_number_and_exit_2) {
  struct Case {
    std::string script, message;
  } cases[] = {
      {"frames 2\nfly 3\n", "script:2: unknown command fly"},
      {"# comment\n\nframes -1\n", "script:3:"},
      {"press 10\n", "script:1:"},
      {"set speed {oops\n", "script:1:"},
      {"goto nowhere_scene\n", "script:1: unknown scene"},
      {"frames 1\ninstances no_such_kind\n", "script:2: unknown kind no_such_kind"},
      {"set no_such_field 3\n", "script:1: global_state has no field no_such_field"},
      {"key f9\n", "script:1: unknown key"},
      {"pad z\n", "script:1: unknown pad button"},
      {"pad a sideways\n", "script:1: pad button state must be down or up"},
      {"axis leftx 0.5\n", "script:1: unknown axis"},
      {"axis lefty 1.5\n", "script:1: axis value must be a number from -1 to 1"},
      {"wheel up\n", "script:1: wheel needs"},
      {"resize 0 720\n", "script:1: resize needs"},
      {"focus now\n", "script:1: focus takes 0 arguments"},
      {"spawn button_mini 10 10 type=\"x\"\n", "script:1: bad value for type"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const Ran r = run_binary("--headless --seed 1 --script -", c.script, dir);
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.script << " gave: " << r.err;
  }
}

// One number, set in the build: what --version prints, the credits' version line in every
// language, the installed metainfo's release and the packages'.
TEST(Harness, the_version_is_one_in_the_program_the_credits_and_the_packages) {
  test::TempDir dir;
  const Ran ran = run_binary("--version", "", dir);
  ASSERT_EQ(ran.code, 0) << ran.err;
  ASSERT_EQ(ran.out.rfind("velquora ", 0), 0u) << ran.out;
  const std::string version = ran.out.substr(9, ran.out.find('\n') - 9);
  const std::pair<const char*, const char*> lines[] = {{"en", "Version: "}, {"it", "Versione: "}, {"es", "Versión: "}};
  for (const auto& [language, line] : lines) {
    const std::string credits = game::strings(70, language, 2031);
    EXPECT_NE(credits.find(std::string("#") + line + version + "#"), std::string::npos) << language << ": " << credits;
  }
  auto read = [](const char* path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(read(VELQUORA_METAINFO).find("<release version=\"" + version + "\""), std::string::npos);
  EXPECT_NE(read(VELQUORA_CPACK_CONFIG).find("set(CPACK_PACKAGE_VERSION \"" + version + "\")"), std::string::npos);
}

TEST(Harness, bad_flags_print_the_usage_and_exit_2) {
  for (const std::string args : {"--no-such-flag", "--seed banana", "--date 2026-02-30", "--view 12", "--locale x"}) {
    test::TempDir dir;
    const Ran r = run_binary(args, "", dir);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_NE(r.err.find("Usage"), std::string::npos) << args << ": " << r.err;
  }
}

// Linux only: there is no display to be missing on Windows.
#ifndef _WIN32
TEST(Harness, no_display_suggests_headless) {
  const test::Ran r = test::run_program(
      "env",
      {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=x11", std::string("VELQUORA_DATA=") + VELQUORA_DATA_DIR,
       VELQUORA_BINARY},
      "/dev/null", "");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

#endif

TEST(Harness, missing_data_names_the_file) {
  test::TempDir dir;
  const auto empty = dir.path / "empty.txt";
  std::ofstream{empty};
  const test::Ran r = test::run_program(VELQUORA_BINARY, {"--headless", "--script", "-", "--data-dir", dir.path.string()},
                                        empty.string(), "");
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find((dir.path / "manifest.json").string()), std::string::npos) << r.out;
}

// A sound file that is missing, empty, not Ogg Vorbis, or cut inside its headers stops start-up
// with a message naming it, before anything plays.
// Linux only: it links the data files into a folder and drives the binary through a POSIX shell.
#ifndef _WIN32
TEST(Harness, a_missing_or_damaged_sound_file_stops_start_up_naming_it) {
  const std::string bad = "sound_26.ogg";
  std::ifstream in(std::string(VELQUORA_DATA_DIR) + "/" + bad, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 200u);
  const std::vector<std::pair<const char*, std::optional<std::string>>> cases = {
      {"missing", std::nullopt},
      {"empty", std::string()},
      {"a WAV", std::string("RIFF$...WAVEfmt ....data")},
      {"cut inside its headers", good.substr(0, 120)},
  };
  for (const auto& [what, bytes] : cases) {
    test::TempDir dir;
    for (const auto& e : std::filesystem::directory_iterator(VELQUORA_DATA_DIR))
      if (e.path().filename() != bad) std::filesystem::create_symlink(e.path(), dir.path / e.path().filename());
    if (bytes) std::ofstream(dir.path / bad, std::ios::binary) << *bytes;
    const test::Ran r = test::run_program(VELQUORA_BINARY, {"--headless", "--script", "-", "--data-dir", dir.path.string()},
                                          "/dev/null", "");
    EXPECT_EQ(r.code, 1) << what;
    EXPECT_NE(r.out.find((dir.path / bad).string()), std::string::npos) << what << ": " << r.out;
  }
}
#endif

// Art the game draws with no stand-in: a data folder whose manifest lacks one of those sprites,
// or holds fewer frames of it than the game draws, stops start-up with a message naming it.
// Linux only: it links the data files into a folder.
#ifndef _WIN32
TEST(Harness, a_data_folder_without_art_the_game_draws_stops_start_up_naming_it) {
  std::ifstream in(std::string(VELQUORA_DATA_DIR) + "/manifest.json", std::ios::binary);
  const nlohmann::json manifest = nlohmann::json::parse(in);
  struct Case {
    std::string sprite;
    std::function<void(nlohmann::json&)> damage;
    std::string message;
  } cases[] = {
      {"mascot_mouth", [](nlohmann::json& s) { s.erase("mascot_mouth"); }, "the sprite mascot_mouth is missing"},
      {"msgbox_corner", [](nlohmann::json& s) { s.erase("msgbox_corner"); }, "the sprite msgbox_corner is missing"},
      {"mascot_eyes", [](nlohmann::json& s) { s["mascot_eyes"]["frames"].erase(1); },
       "the sprite mascot_eyes holds 1 of the 2 frames the game draws"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    for (const auto& e : std::filesystem::directory_iterator(VELQUORA_DATA_DIR))
      if (e.path().filename() != "manifest.json") std::filesystem::create_symlink(e.path(), dir.path / e.path().filename());
    nlohmann::json damaged = manifest;
    ASSERT_TRUE(damaged["sprites"].contains(c.sprite)) << c.sprite;
    c.damage(damaged["sprites"]);
    std::ofstream(dir.path / "manifest.json", std::ios::binary) << damaged.dump();
    const test::Ran r = test::run_program(VELQUORA_BINARY, {"--headless", "--script", "-", "--data-dir", dir.path.string()},
                                          "/dev/null", "");
    EXPECT_EQ(r.code, 1) << c.sprite;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.sprite << ": " << r.out;
    EXPECT_NE(r.out.find((dir.path / "manifest.json").string()), std::string::npos) << c.sprite << ": " << r.out;
  }
}
#endif

// A kind of this test's own whose creation moves it, as many of the game's kinds do.
class harness_test_car : public engine::Instance {
  VELQUORA_KIND(harness_test_car)
 public:
  int lane = 0;
  int hits = 0;
  void on_create() override {
    lane = 1;
    y = 302;
  }
  void fields(engine::Fields& f) override {
    f("lane", lane);
    f("hits", hits);
  }
};
VELQUORA_REGISTER_KIND(harness_test_car)

TEST(Harness, in_process_runs_match_the_binary_contract) {
  auto r = test::run_script(
      "frames 3\nspawn harness_test_car 500 300 lane=2\ninstances harness_test_car\nframes 1\n"
      "set harness_test_car.hits 4\ninstances harness_test_car\n");
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.lines.size(), 2u);
  const auto first = nlohmann::json::parse(r.lines[0]);
  EXPECT_EQ(first["frame"], 3);
  EXPECT_EQ(first["kind"], "harness_test_car");
  // The spawned car is placed at X Y again after its creation picked a lane.
  const auto& spawned = first["instances"].back();
  EXPECT_EQ(spawned["x"], 500);
  EXPECT_EQ(spawned["y"], 300);
  EXPECT_EQ(spawned["fields"]["lane"], 2);
  for (const char* f : {"depth", "visible", "suspended", "speed", "direction", "hspeed", "image_index", "image_angle",
                        "image_xscale", "image_alpha", "sprite"})
    EXPECT_TRUE(spawned["fields"].contains(f)) << f;
  const auto second = nlohmann::json::parse(r.lines[1]);
  ASSERT_FALSE(second["instances"].empty());
  for (const auto& i : second["instances"]) EXPECT_EQ(i["fields"]["hits"], 4);
}

}  // namespace

namespace {

TEST(Harness, a_recorded_session_plays_back_to_the_same_state) {
  test::TempDir dir;
  const auto rec = dir.path / "session.rec";
  const std::string script = "frames 12\npress 700 300\nframes 5\nmove 700 420\nframes 3\nrelease 700 420\nkey back\nbackground\nframes 20\ndump\n";
  const Ran original = run_binary("--headless --seed 5 --script - --record " + rec.string(), script, dir);
  ASSERT_EQ(original.code, 0) << original.err;
  std::ifstream in(rec);
  std::string recorded((std::istreambuf_iterator<char>(in)), {});
  ASSERT_NE(recorded.find("press 700 300 0"), std::string::npos) << recorded;
  ASSERT_NE(recorded.find("key back down"), std::string::npos) << recorded;
  const Ran replayed = run_binary("--headless --seed 5 --script -", recorded + "dump\n", dir);
  ASSERT_EQ(replayed.code, 0) << replayed.err;
  EXPECT_EQ(replayed.out, original.out);
}

}  // namespace
