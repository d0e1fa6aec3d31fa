// A forked child that writes the save and reports each step that reached the disk as one line on
// a pipe, for the tests that kill it or cut the power under it at a random instant and then
// hold the file to what the reported lines promised. POSIX only.
//
// States: running (lines arrive) -> stopped (killed and reaped; the pipe is read to its end).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace platform_test {

class AckingChild {
 public:
  // Sends one line to the parent; the child leaves with status 4 when the pipe fails.
  class Ack {
   public:
    explicit Ack(int fd) : fd_(fd) {}
    void operator()(const std::string& line) const {
      const std::string text = line + "\n";
      if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(4);
    }

   private:
    int fd_;
  };

  // Forks; the child runs `body(ack)`, which never returns (it loops until killed or exits).
  template <class Body>
  explicit AckingChild(Body body) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      body(Ack(fds[1]));
      ::_exit(0);
    }
    ::close(fds[1]);
    read_ = fds[0];
  }
  ~AckingChild() {
    stop();
    if (read_ >= 0) ::close(read_);
  }
  AckingChild(const AckingChild&) = delete;
  AckingChild& operator=(const AckingChild&) = delete;

  bool started() const { return pid_ > 0 && read_ >= 0; }

  // Blocks until the first whole line came, or the child closed the pipe.
  void wait_for_first_line() {
    while (received_.find('\n') == std::string::npos && read_some()) {
    }
  }
  // Reads until the child has closed the pipe (it exited or was killed).
  void read_to_end() {
    while (read_some()) {
    }
  }
  // Kills the child if it still runs, reaps it and reads what is left; gives its wait status
  // (WIFSIGNALED when the kill ended it, WEXITSTATUS when it had stopped by itself).
  int stop() {
    if (pid_ <= 0) return 0;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    read_to_end();
    return status;
  }
  // Every whole line received so far, in order.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (size_t pos = 0, end; (end = received_.find('\n', pos)) != std::string::npos; pos = end + 1)
      out.push_back(received_.substr(pos, end - pos));
    return out;
  }

 private:
  pid_t pid_ = -1;
  int read_ = -1;
  std::string received_;

  bool read_some() {
    if (read_ < 0) return false;
    char buf[4096];
    const ssize_t n = ::read(read_, buf, sizeof buf);
    if (n <= 0) return false;
    received_.append(buf, static_cast<size_t>(n));
    return true;
  }
};

}  // namespace platform_test
