/*
 * Answers the operating-system questions of os.h with POSIX and glibc calls; the functions share
 * no state.
 */
#include "platform/os.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace platform {

std::vector<std::string> utf8_arguments(int argc, char** argv) { return {argv, argv + argc}; }

void setup_standard_streams() {}  // a POSIX program always has the terminal it was started from

std::string make_temp_dir(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

std::tm local_time(std::time_t t) {
  std::tm out{};
  ::localtime_r(&t, &out);
  return out;
}

std::string executable_path() {
  std::error_code ec;
  return std::filesystem::canonical("/proc/self/exe", ec).string();
}

// Blocks of 1 MiB (1 << 20) and more get a mapping of their own, which free() gives back at once.
// Setting the threshold also stops glibc from raising it by itself.
void map_large_allocations_alone() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

void report_fatal(const std::string& message, bool) { std::fprintf(stderr, "velquora: %s\n", message.c_str()); }

}  // namespace platform
