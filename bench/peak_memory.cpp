/*
 * Measures a program's peak memory by having the program report its own figure. run_reporting_peak
 * opens a pipe, names its write end in an environment variable and starts the program, which calls
 * report_own_peak to send the number back as one line of text. The parent reads until end of file
 * and only then collects the exit status.
 */
#include "peak_memory.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {

namespace {
constexpr const char* fd_variable = "VELQUORA_PEAK_FD";
}

long long own_peak_kib() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6);
  return -1;
}

bool report_own_peak() {
  const char* fd_text = std::getenv(fd_variable);
  if (!fd_text) return false;
  const int fd = std::atoi(fd_text);
  const std::string text = std::to_string(own_peak_kib()) + "\n";
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  return ok;
}

std::optional<ChildPeak> run_reporting_peak(const std::vector<std::string>& argv,
                                            const std::vector<std::string>& extra_env) {
  if (argv.empty()) return std::nullopt;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  // Everything exec needs is made before fork: the child only moves descriptors and execs.
  std::vector<std::string> env_text;
  for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
  for (const auto& e : extra_env) env_text.push_back(e);
  constexpr int child_fd = 3;
  env_text.push_back(std::string(fd_variable) + "=" + std::to_string(child_fd));
  std::vector<char*> envp, args;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argv_text = argv;
  for (auto& a : argv_text) args.push_back(a.data());
  args.push_back(nullptr);
  const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);

  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    if (null_fd >= 0) close(null_fd);
    return std::nullopt;
  }
  if (pid == 0) {
    // dup2 clears close-on-exec on the copies the program keeps.
    if (null_fd >= 0) dup2(null_fd, 1);
    // When the write end already is descriptor 3, dup2 onto itself would do nothing and leave
    // close-on-exec set, so the flag is cleared by hand.
    if (fds[1] == child_fd)
      fcntl(child_fd, F_SETFD, 0);
    else
      dup2(fds[1], child_fd);
    execve(args[0], args.data(), envp.data());
    // Reached only when execve fails; the caller then sees exit_code 127 and peak_kib still -1.
    _exit(127);
  }
  // While the parent held this write end open, the read loop below would never reach end of file.
  close(fds[1]);
  if (null_fd >= 0) close(null_fd);
  std::string reported;
  char buf[64];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
    if (n > 0) reported.append(buf, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  ChildPeak out;
  out.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!reported.empty()) out.peak_kib = std::atoll(reported.c_str());
  return out;
}

}  // namespace bench
