// The save folder is mounted from IndexedDB (IDBFS) by the page's start-up script (pre.js),
// which also fills it before the game starts. Here each landed commit is copied back; the
// script runs one copy at a time and a commit landing meanwhile gets one more after it, so the
// store always ends with the newest file.
#include "platform/save_sync.h"

#include <emscripten.h>

namespace platform {

namespace {

class IndexedDbFileSystem final : public FileSystem {
 public:
  explicit IndexedDbFileSystem(std::shared_ptr<FileSystem> memory) : memory_(std::move(memory)) {}

  bool make_folder(const std::string& folder, std::string& error) override { return memory_->make_folder(folder, error); }
  FileStamp stamp(const std::string& path) override { return memory_->stamp(path); }
  FileRead read(const std::string& path, long long max_size) override { return memory_->read(path, max_size); }
  FileCommit commit(const std::string& folder, const std::string& name, const std::string& text) override {
    FileCommit c = memory_->commit(folder, name, text);
    if (c.ok) EM_ASM(if (Module.velquoraSaveSync) Module.velquoraSaveSync(););
    return c;
  }
  FileLock lock(const std::string& folder, const std::string& name) override { return memory_->lock(folder, name); }
  void unlock(int handle) override { memory_->unlock(handle); }
  void remove_leftovers(const std::string& folder, const std::string& name) override {
    memory_->remove_leftovers(folder, name);
  }

 private:
  std::shared_ptr<FileSystem> memory_;
};

}  // namespace

SaveBackend save_backend() { return {std::make_shared<IndexedDbFileSystem>(native_file_system()), false}; }

}  // namespace platform
