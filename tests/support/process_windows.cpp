#include "support/process.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace test {

namespace {

// The tests run under Wine, where the build's Unix paths (the binary, the data) are on drive Z:.
std::string native(const std::string& path) {
  std::string out = !path.empty() && path[0] == '/' ? "Z:" + path : path;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

void set_env(const std::string& name, const std::string& value) { ::_putenv_s(name.c_str(), value.c_str()); }
// An empty value removes the variable on Windows.
void unset_env(const std::string& name) { ::_putenv_s(name.c_str(), ""); }

Ran run_program(const std::string& program, const std::vector<std::string>& args, const std::string& in_file,
                const std::string& err_file) {
  std::string cmd = quoted(native(program));
  for (const auto& a : args) {
    cmd += ' ';
    cmd += quoted(a);
  }
  cmd += " < " + quoted(native(in_file)) + (err_file.empty() ? " 2>&1" : " 2> " + quoted(native(err_file)));
  // cmd.exe drops the first and the last quote of the whole line.
  cmd = "\"" + cmd + "\"";
  Ran r;
  FILE* p = ::_popen(cmd.c_str(), "rb");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  r.code = ::_pclose(p);
  return r;
}

}  // namespace test
