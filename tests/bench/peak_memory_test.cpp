// Each child's peak memory is its own, not the high-water mark of the process that started it.
#include "peak_memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

constexpr long long mib = 1024;  // in KiB
constexpr const char* hold_variable = "VELQUORA_TEST_HOLD_MIB";

// Touches every page, so the block is resident.
std::unique_ptr<char[]> hold(long long mebibytes) {
  const size_t bytes = static_cast<size_t>(mebibytes) << 20;
  std::unique_ptr<char[]> block(new char[bytes]);
  std::memset(block.get(), 1, bytes);
  return block;
}

// The child's side: run by the test below in a process of its own.
TEST(PeakMemoryChild, holds_what_it_is_told_and_reports_its_peak) {
  const char* mebibytes = std::getenv(hold_variable);
  if (!mebibytes) GTEST_SKIP() << "only run as a child of PeakMemory tests";
  auto block = hold(std::atoll(mebibytes));
  EXPECT_TRUE(bench::report_own_peak());
}

long long child_peak(long long mebibytes) {
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  auto ran = bench::run_reporting_peak({exe, "--gtest_filter=PeakMemoryChild.*"},
                                       {std::string(hold_variable) + "=" + std::to_string(mebibytes)});
  if (!ran || ran->exit_code != 0) return -1;
  return ran->peak_kib;
}

TEST(PeakMemory, two_children_read_their_own_peaks_below_the_parents) {
  // The parent holds more than either child, so a figure carried over from it would show
  // whatever this program's size at start (under AddressSanitizer alone a couple of hundred MiB).
  constexpr long long parent = 256, large = 128;
  auto block = hold(parent);
  const long long parent_peak = bench::own_peak_kib();
  ASSERT_GE(parent_peak, parent * mib);
  const long long a = child_peak(0), b = child_peak(large);
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_LT(a, parent_peak - large * mib) << a / mib << " MiB, the parent's " << parent_peak / mib << " MiB";
  // What the large child holds beyond the small one is its block, give or take the allocator
  // (and the sanitizer's shadow of it).
  EXPECT_NEAR(static_cast<double>(b - a), static_cast<double>(large * mib), 32.0 * mib)
      << a / mib << " and " << b / mib << " MiB";
}

}  // namespace
