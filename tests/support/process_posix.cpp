/*
 * Runs a program through the POSIX shell by building one quoted command line, reading its output
 * from a pipe until it ends, and decoding the exit status.
 */
#include "support/process.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace test {

namespace {

// Nothing is special inside single quotes except the quote itself, which is closed, escaped and
// reopened: it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

void set_env(const std::string& name, const std::string& value) { ::setenv(name.c_str(), value.c_str(), 1); }
void unset_env(const std::string& name) { ::unsetenv(name.c_str()); }

Ran run_program(const std::string& program, const std::vector<std::string>& args, const std::string& in_file,
                const std::string& err_file) {
  std::string cmd = quoted(program);
  for (const auto& a : args) {
    cmd += ' ';
    cmd += quoted(a);
  }
  cmd += " < " + quoted(in_file) + (err_file.empty() ? " 2>&1" : " 2> " + quoted(err_file));
  Ran r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int status = ::pclose(p);
  // A program ended by a signal has no exit code, hence -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace test
