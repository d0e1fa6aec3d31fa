// The machine's file system with one chosen call failing with one chosen errno: every time
// (permanent) or only the first time (transient), only on paths that end as asked.
#pragma once

#include "platform/posix_file_system.h"

#include <memory>
#include <mutex>
#include <string>

namespace platform_test {

class FaultyFileSystem final : public platform::PosixFileSystem {
 public:
  void arm(Call call, int error, std::string path_end, bool transient) {
    std::lock_guard lock(mutex_);
    armed_ = true;
    call_ = call;
    error_ = error;
    path_end_ = std::move(path_end);
    transient_ = transient;
    hits_ = 0;
  }
  void disarm() {
    std::lock_guard lock(mutex_);
    armed_ = false;
  }
  // How often the fault struck since it was armed.
  int hits() {
    std::lock_guard lock(mutex_);
    return hits_;
  }

 protected:
  int inject(Call call, const std::string& path) override {
    std::lock_guard lock(mutex_);
    if (!armed_ || call != call_ || path.size() < path_end_.size() ||
        path.compare(path.size() - path_end_.size(), path_end_.size(), path_end_) != 0)
      return 0;
    ++hits_;
    if (transient_) armed_ = false;
    return error_;
  }

 private:
  std::mutex mutex_;
  bool armed_ = false;
  Call call_ = Call::open;
  int error_ = 0;
  std::string path_end_;
  bool transient_ = false;
  int hits_ = 0;
};

}  // namespace platform_test
