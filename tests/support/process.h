// The game's binary run as other tools run it, and the environment it inherits. POSIX and
// Windows each have a file (process_posix.cpp, process_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace test {

void set_env(const std::string& name, const std::string& value);
void unset_env(const std::string& name);

struct Ran {
  int code = -1;  // the exit code; -1 when the program did not exit by itself
  std::string out;
};

// Runs `program` with `args` through the system's shell: standard input from `in_file`, standard
// error into `err_file` ("" = mixed into `out`).
Ran run_program(const std::string& program, const std::vector<std::string>& args, const std::string& in_file,
                const std::string& err_file);

}  // namespace test
