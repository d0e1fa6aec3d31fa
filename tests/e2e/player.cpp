/*
 * Plays the game from tests by sending script text to a harness and parsing the lines it prints as
 * JSON. Taps, frame steps and queries go through Player::run, so start must have built the harness
 * first; install, when used, comes before start so that the save is already on disk. Waiting is
 * polling: look, advance one frame, look again. Pictures are checked against stored goldens, and
 * the save file is read straight from disk rather than through the session.
 */
#include "e2e/player.h"

#include "engine/view.h"

#include "persistence/de_crypt_string.h"
#include "platform/image_compare.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace {

// Carriage returns are stripped as well, since getline leaves them on lines that end in CR LF.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// Goldens are kept at half size: small files, and the box average blurs away single-pixel
// rasterisation noise before the comparison.
constexpr int golden_shrink = 2;
// A pixel differs past a squared RGB distance of 3 x 16 x 16; a screen matches while at most
// 0.2% of its pixels differ, about one short word of text at half size.
constexpr int golden_pixel_error = 768;
// On a 640 x 360 golden, 230400 pixels, 460 may differ and 461 may not.
constexpr double golden_differing_share = 0.002;

std::filesystem::path golden_path(const std::string& name) {
  return std::filesystem::path(VELQUORA_GOLDEN_DIR) / (name + ".png");
}

// A step the scenario cannot go on without: the test stops here with this message.
[[noreturn]] void stuck(const std::string& what) { throw std::runtime_error(what); }

}  // namespace

bool SaveFile::has(const std::string& section, const std::string& key) const {
  const auto s = sections.find(section);
  return s != sections.end() && s->second.count(key) > 0;
}

// A missing key and a key with an empty value both give ""; has tells them apart.
std::string SaveFile::raw(const std::string& section, const std::string& key) const {
  return has(section, key) ? sections.at(section).at(key) : "";
}

std::string SaveFile::plain(const std::string& section, const std::string& key) const {
  return game::de_crypt_string(raw(section, key));
}

SaveFile read_save(const std::filesystem::path& folder) {
  SaveFile f;
  std::ifstream in(folder / "save_data.ini");
  // A missing file leaves exists false, which sets it apart from a file without any sections.
  if (!in) return f;
  f.exists = true;
  std::string section;
  for (std::string line; std::getline(in, line);) {
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
      // Indexing creates the section even when no key follows; a repeated header adds to the
      // section already there.
      f.sections[section];
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // Only the first '=' splits, so "a = b=c" gives key "a" and value "b=c". A repeated key keeps
    // its last value, and keys ahead of any header land in section "".
    f.sections[section][trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
  }
  return f;
}

bool same_picture(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  // The empty path that screenshot returns without drawing cannot be opened, so it gives false
  // here.
  if (!fa || !fb) return false;
  std::stringstream sa, sb;
  sa << fa.rdbuf();
  sb << fb.rdbuf();
  // Two empty files count as different, so pictures that were never written do not pass as equal.
  return !sa.str().empty() && sa.str() == sb.str();
}

::testing::AssertionResult looks_like(const std::filesystem::path& shot, const std::string& golden) {
  const auto r = platform::compare_png(shot, golden_path(golden), golden_pixel_error);
  if (const auto* e = std::get_if<std::string>(&r)) return ::testing::AssertionFailure() << *e;
  const auto& c = std::get<platform::ImageComparison>(r);
  const bool same = c.differing_fraction() <= golden_differing_share;
  return (same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
         << shot.filename().string() << " against golden " << golden << ": " << c.differing << " of "
         << c.width * c.height << " pixels differ (" << 100 * c.differing_fraction() << "%, at most "
         << 100 * golden_differing_share << "% allowed), worst squared distance " << c.worst;
}

// The generator is seeded afresh on each call, so the same text scrambles the same way every time.
std::string Player::scrambled(const std::string& plain) {
  engine::Random r(5);
  return game::de_crypt_string(plain, true, r);
}

void Player::install(int tokens, const std::string& game) {
  std::filesystem::create_directories(folder);
  // `cars` is the highest car index, not a count: 0 goes with car0 alone, and owning a second car
  // makes it 1. The `game` lines come last because [game] is still the open section there. The
  // stream is a temporary, so the file is closed by the end of this statement.
  std::ofstream(folder / "save_data.ini") << "[settings]\n[game]\nruns = 3\nversion = 2\ntokens = "
                                          << scrambled(std::to_string(tokens)) << "\ncars = 0\ncar0 = "
                                          << scrambled("i5000") << "\nactive_car = " << scrambled("0") << "\n"
                                          << game;
}

void Player::start(const std::string& locale, uint64_t seed) {
  // The old session must end first: the assignment below would build the new harness before
  // destroying the old one, leaving two on the same save folder.
  h.reset();
  std::filesystem::create_directories(folder);
  // Each start shifts the seed by one: with the default 11, the first start runs on 11 and a
  // restart on 12.
  auto o = test::headless_options(seed + static_cast<uint64_t>(starts++), folder.string());
  o.locale = locale;
  o.display_w = display_w;
  o.display_h = display_h;
  // A 2560 x 1080 display, for example, gets a view 1706 wide and 720 high.
  o.view_w = engine::view_for_display(display_w, display_h).w;
  o.view_h = engine::view_for_display(display_w, display_h).h;
  drawing = draws || std::getenv("VELQUORA_E2E_SHOTS");
  h = std::make_unique<test::Harness>(o, drawing);
}

std::vector<json> Player::run(const std::string& script) {
  const auto r = h->run(script);
  // A script error throws, so callers never see the output of a script that failed partway.
  if (!r.error.empty()) stuck(r.error + " in:\n" + script);
  std::vector<json> out;
  for (const auto& l : r.lines) out.push_back(json::parse(l));
  return out;
}

json Player::dump() { return run("dump").at(0); }

json Player::instances(const std::string& kind) { return run("instances " + kind).at(0)["instances"]; }

void Player::frames(int n) { run("frames " + std::to_string(n)); }

void Player::tap(double x, double y) { run("tap " + std::to_string(x) + " " + std::to_string(y)); }

// `done` is checked before each frame and once more after the last, so `most` frames allow `most`
// + 1 checks, and a condition that already holds costs no frame.
bool Player::wait_until(const std::function<bool()>& done, int most) {
  for (int i = 0; i < most; ++i) {
    if (done()) return true;
    frames(1);  // through the script, so that a transcript of the session holds the frame too
  }
  return done();
}

// The result is a copy of what was printed, so its position and fields go stale once another frame
// runs.
std::optional<json> Player::find(const std::string& kind, const std::function<bool(const json&)>& match) {
  for (const auto& i : instances(kind))
    if (!match || match(i)) return i;
  return std::nullopt;
}

// Only the first instance that matches is watched, so `match` should single out one widget.
void Player::press(const std::string& kind, const std::function<bool(const json&)>& match, int most) {
  std::optional<json> last;
  const bool ready = wait_until(
      [&] {
        // `last` outlives each check, so this compares two looks one frame apart. With x at 100,
        // 90, 90 the third look succeeds, after two frames; even a resting widget needs one frame,
        // and one that vanishes starts over.
        const auto before = last;
        last = find(kind, match);
        // Enabled, visible and standing still since the frame before.
        // Kinds without a disabled flag always take presses.
        return last && (*last)["fields"].value("disabled", 0) == 0 && (*last)["fields"]["visible"] == true && before &&
               (*before)["x"] == (*last)["x"] && (*before)["y"] == (*last)["y"];
      },
      most);
  if (!ready)
    stuck("no enabled " + kind + " came to rest within " + std::to_string(most) + " frames" +
          (last ? ": last seen " + last->dump() : ": none seen"));
  // No frame has run since the successful look, so these coordinates are still current.
  tap((*last)["x"].get<double>(), (*last)["y"].get<double>());
}

std::filesystem::path Player::screenshot(const std::string& name) {
  if (!drawing) return {};
  const auto path = dir.path / (name + ".png");
  run("screenshot " + path.string());
  if (const char* keep = std::getenv("VELQUORA_E2E_SHOTS")) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  return path;
}

::testing::AssertionResult Player::matches_golden(const std::filesystem::path& shot) {
  // The name given to screenshot picks the golden: "dealership.png" is held against the golden
  // "dealership".
  const std::string name = shot.stem().string();
  const char* update = std::getenv("VELQUORA_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites; with anything else the comparison runs.
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(golden_path(name).parent_path());
    if (const auto e = platform::shrink_png(shot, golden_path(name), golden_shrink); !e.empty())
      return ::testing::AssertionFailure() << e;
    return ::testing::AssertionSuccess() << "rewrote " << golden_path(name).string();
  }
  auto result = looks_like(shot, name);
  if (!result) {
    const std::filesystem::path out(VELQUORA_GOLDEN_OUT);
    std::filesystem::create_directories(out);
    const auto actual = out / (name + ".actual.png");
    const auto diff = out / (name + ".diff.png");
    std::filesystem::copy_file(shot, actual, std::filesystem::copy_options::overwrite_existing);
    // The verdict is already in `result`; this second comparison runs for the picture it writes to
    // `diff`.
    platform::compare_png(shot, golden_path(name), golden_pixel_error, diff);
    result << "\n  actual: " << actual.string() << "\n  diff:   " << diff.string()
           << "\n  (VELQUORA_UPDATE_GOLDEN=1 rewrites the golden when the change is meant)";
  }
  return result;
}

}  // namespace e2e
