// Comparing pictures with a tolerance: what counts as a differing pixel, the shrinking of a
// picture to the golden's size, the picture of the differences and the errors.
#include "platform/image_compare.h"

#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

namespace {

using Rgb = std::array<uint8_t, 3>;

// Pixels are stored row by row from the top, so in a picture 8 wide the pixel at (2, 1) has index
// 10. at() checks no bounds; callers stay inside the size they gave.
struct Picture {
  int width, height;
  std::vector<Rgb> pixels;
  Picture(int w, int h, Rgb fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Rgb& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Binary PPM: the loader reads any format it knows, and this one needs no encoder.
std::string write(const platform_test::TempFolder& folder, const std::string& name, const Picture& p) {
  // A second call with the same name overwrites the earlier file. The stream closes on return, so
  // the picture is complete before the caller compares it.
  const std::string path = folder.file(name + ".ppm");
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << p.width << " " << p.height << "\n255\n";
  for (const Rgb& c : p.pixels) out.write(reinterpret_cast<const char*>(c.data()), 3);
  return path;
}

// Many colours, so a shift of one pixel changes something.
Picture gradient(int w, int h) {
  Picture p(w, h, {0, 0, 0});
  // Steps of 16 keep the channels low in the 8 x 6 golden: red ends at 7 * 16 = 112, so even the
  // 90 added by a test case stays below 255 and does not wrap.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.at(x, y) = {static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 128};
  return p;
}

// Unwraps the result for tests that expect a comparison. An error is recorded as a test failure
// and an empty result returned, since gtest's fatal checks cannot be used in a function that
// returns a value.
platform::ImageComparison compared(const std::string& a, const std::string& b, int error,
                                   const std::string& diff = "") {
  auto r = platform::compare_png(a, b, error, diff);
  if (auto* e = std::get_if<std::string>(&r)) ADD_FAILURE() << *e;
  return std::get_if<platform::ImageComparison>(&r) ? std::get<platform::ImageComparison>(r)
                                                     : platform::ImageComparison{};
}

TEST(ImageCompare, a_pixel_differs_only_past_the_allowed_squared_distance) {
  platform_test::TempFolder folder;
  const Picture golden = gradient(8, 6);
  const auto golden_file = write(folder, "golden", golden);
  struct Case {
    const char* what;
    std::vector<std::pair<int, Rgb>> changes;  // pixel index, amount added to each channel
    long long differing;
    // Largest squared distance of a pixel, summed over the three channels and reported even when
    // it is within the limit. Adding 10 to each channel gives 3 * 100 = 300, and {20, 20, 0} gives
    // 800.
    int worst;
  } const cases[] = {
      {"identical", {}, 0, 0},
      {"every pixel a little off", {}, 0, 300},
      {"one pixel just past the limit", {{10, {20, 20, 0}}}, 1, 800},
      {"one pixel at the limit", {{10, {16, 16, 16}}}, 0, 768},
      {"a block of four changed", {{0, {90, 0, 0}}, {1, {90, 0, 0}}, {8, {90, 0, 0}}, {9, {90, 0, 0}}}, 4, 8100},
  };
  for (const auto& c : cases) {
    Picture actual = golden;
    // This case touches all 48 pixels, so it is picked by its name instead of a list of changes.
    // The text here must stay equal to the one in the table, or the picture is left unchanged and
    // the expected 300 fails.
    if (std::string(c.what) == "every pixel a little off")
      for (Rgb& px : actual.pixels)
        for (auto& channel : px) channel = static_cast<uint8_t>(channel + 10);
    for (const auto& [index, add] : c.changes)
      for (int k = 0; k < 3; ++k)
        actual.pixels[index][k] = static_cast<uint8_t>(actual.pixels[index][k] + add[k]);
    // The limit of 768 is 3 * 16 * 16, so 16 on every channel is just allowed and 800 is not.
    const auto r = compared(write(folder, "actual", actual), golden_file, 768);
    EXPECT_EQ(r.differing, c.differing) << c.what;
    EXPECT_EQ(r.worst, c.worst) << c.what;
    EXPECT_EQ(r.width, 8);
    EXPECT_EQ(r.height, 6);
    EXPECT_DOUBLE_EQ(r.differing_fraction(), static_cast<double>(c.differing) / 48) << c.what;
  }
}

TEST(ImageCompare, a_picture_twice_the_golden_is_shrunk_by_averaging_before_the_comparison) {
  platform_test::TempFolder folder;
  Picture big(8, 4, {100, 100, 100});
  const auto big_file = write(folder, "big", big);
  const auto golden_file = folder.file("golden.png");
  // An empty string means success. Factor 2 turns the 8 x 4 picture into a 4 x 2 golden.
  ASSERT_EQ(platform::shrink_png(big_file, golden_file, 2), "");
  EXPECT_EQ(compared(big_file, golden_file, 0).width, 4);
  EXPECT_EQ(compared(big_file, golden_file, 0).differing, 0);

  // One pixel of a 2x2 block 40 brighter moves the block's average by 10: noise of one pixel
  // fades, a whole block changed does not.
  Picture speck = big;
  speck.at(2, 0) = {140, 140, 140};
  // The block's average is (140 + 3 * 100) / 4 = 110, so the distance is 3 * 10 * 10 = 300, inside
  // the limit.
  const auto r = compared(write(folder, "speck", speck), golden_file, 768);
  EXPECT_EQ(r.differing, 0);
  EXPECT_EQ(r.worst, 300);
  Picture block = big;
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) block.at(x, y) = {140, 140, 140};
  // With the whole block at 140 the average is 40 off, and 3 * 40 * 40 = 4800 is past the limit
  // for that one golden pixel.
  EXPECT_EQ(compared(write(folder, "block", block), golden_file, 768).differing, 1);
}

TEST(ImageCompare, the_diff_shows_the_golden_in_dim_grey_and_differing_pixels_in_red) {
  platform_test::TempFolder folder;
  const Picture golden(4, 3, {200, 100, 50});
  Picture actual = golden;
  actual.at(1, 2) = {0, 0, 255};
  const auto golden_file = write(folder, "golden", golden);
  const auto diff_file = folder.file("diff.png");
  ASSERT_EQ(compared(write(folder, "actual", actual), golden_file, 768, diff_file).differing, 1);

  // Weights 3, 6 and 1 out of 10 give the grey, and dividing by 20 instead of 10 halves it: 1250 /
  // 20 is cut down to 62.
  const auto grey = static_cast<uint8_t>((200 * 3 + 100 * 6 + 50) / 20);
  Picture expected(4, 3, {grey, grey, grey});
  expected.at(1, 2) = {255, 0, 0};
  // With a limit of 0, a grey that is off by a single step would already count as differing.
  const auto r = compared(diff_file, write(folder, "expected", expected), 0);
  EXPECT_EQ(r.width, 4);
  EXPECT_EQ(r.differing, 0);

  // Nothing is written when nothing differs.
  const auto clean = folder.file("clean.png");
  compared(golden_file, golden_file, 0, clean);
  EXPECT_FALSE(std::filesystem::exists(clean));
}

TEST(ImageCompare, unreadable_files_and_sizes_that_do_not_fit_are_errors_naming_them) {
  platform_test::TempFolder folder;
  const auto a = write(folder, "a", Picture(6, 4, {0, 0, 0}));
  const auto b = write(folder, "b", Picture(4, 4, {0, 0, 0}));
  // Called directly, because compared() would turn the expected error into a test failure. The
  // width is 1.5 times the golden's while the height is equal, so no single whole factor shrinks
  // one to the other.
  const auto size = platform::compare_png(a, b, 0);
  ASSERT_TRUE(std::holds_alternative<std::string>(size));
  EXPECT_NE(std::get<std::string>(size).find("6x4"), std::string::npos) << std::get<std::string>(size);
  EXPECT_NE(std::get<std::string>(size).find("4x4"), std::string::npos) << std::get<std::string>(size);

  const auto missing = folder.file("missing.png");
  for (const auto& r : {platform::compare_png(missing, b, 0), platform::compare_png(a, missing, 0)}) {
    // Has to be fatal: std::get throws when the variant holds the other type.
    ASSERT_TRUE(std::holds_alternative<std::string>(r));
    EXPECT_NE(std::get<std::string>(r).find("missing.png"), std::string::npos) << std::get<std::string>(r);
  }
  EXPECT_NE(platform::shrink_png(missing, folder.file("out.png"), 2), "");
}

}  // namespace
