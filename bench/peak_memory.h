// Peak resident memory of a child process's own address space. A child's ru_maxrss is not
// that: exec carries over the high-water mark of the address space it replaces, which for
// posix_spawn (a vfork) is the parent's, and for fork the parent's resident size at the fork.
// So the child reads its own VmHWM and hands it to the parent through a pipe.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bench {

// This process's peak resident memory (VmHWM) in KiB, or -1 when unreadable.
long long own_peak_kib();

// In a child started by run_reporting_peak: hands own_peak_kib() to the parent. Returns false
// in a process not started that way.
bool report_own_peak();

struct ChildPeak {
  int exit_code = -1;      // -1 when the child did not exit normally
  long long peak_kib = -1;  // -1 when the child reported nothing
};

// Runs the program (argv[0] is its path) with the environment of this process plus extra_env
// ("NAME=value" entries) and waits for it; its standard output goes to /dev/null.
std::optional<ChildPeak> run_reporting_peak(const std::vector<std::string>& argv,
                                            const std::vector<std::string>& extra_env = {});

}  // namespace bench
