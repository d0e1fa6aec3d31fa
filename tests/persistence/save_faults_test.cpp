// The save under failing disks: one chosen call of the storage fails with one chosen errno,
// every time or once, while the game starts, saves, and writes its backup.
#include "persistence/de_crypt_string.h"
#include "persistence/load_save.h"
#include "persistence/save_data.h"
#include "platform/faulty_file_system.h"
#include "platform/ini_storage.h"
#include "platform/storage_steps.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

using game::global_state;
using game::load_result;
using game::save_data;
using platform::IniFileStorage;
using platform_test::FaultyFileSystem;
using platform_test::count_lines;
using platform_test::read_file;
using platform_test::TempFolder;
using Call = platform::PosixFileSystem::Call;

namespace {

const int errors[] = {ENOSPC, EIO, EDQUOT, EROFS, EACCES};
const Call read_calls[] = {Call::open, Call::read};
const Call commit_calls[] = {Call::open_temp, Call::write,       Call::fsync,       Call::close,
                             Call::rename,    Call::open_folder, Call::fsync_folder};
const std::string save = game::save_file_name;
const std::string backup = save + ".bak";

bool after_rename(Call c) { return c == Call::open_folder || c == Call::fsync_folder; }

struct Progress {
  bool readable = false;
  int tokens = -1, record = -1, pwrup = -1, runs = -1;
};

// What a file on disk holds, read by a store of its own as the next start would.
Progress on_disk(const TempFolder& dir, const std::string& name) {
  IniFileStorage s(dir.path());
  s.open(name);
  Progress p;
  p.readable = !s.damaged() && s.key_exists("game", "runs");
  auto scrambled = [&](const char* key) {
    return game::plain_number(game::de_crypt_string(s.read_string("game", key, "e"))).value_or(-1);
  };
  p.tokens = scrambled("tokens");
  p.record = scrambled("record");
  p.pwrup = scrambled("pwrup");
  p.runs = static_cast<int>(s.read_real("game", "runs", -1));
  s.close();
  return p;
}

// A start of the game: the whole load, which commits `runs` and writes the backup.
load_result start(IniFileStorage& s, global_state& g) { return game::load_save(s, g, {"en", "us"}); }

// A player with 31,337 tokens, and the backup a start leaves.
void make_player(const TempFolder& dir) {
  {
    IniFileStorage s(dir.path());
    engine::Random random(3);
    save_data data(s, random);
    data.save_first_car("Clever");
    data.save_tokens(31337);
  }
  IniFileStorage s(dir.path());
  global_state g;
  start(s, g);
}

std::string label(Call c, int error, bool transient) {
  return std::string(platform::PosixFileSystem::call_name(c)) + " x " + std::strerror(error) +
         (transient ? ", once" : ", every time");
}

// Runs `body` for each of `calls` failing with each error, every time and only once.
template <class Calls, class Body>
void each_fault(const Calls& calls, Body body) {
  for (const Call call : calls)
    for (const int error : errors)
      for (const bool transient : {false, true}) {
        SCOPED_TRACE(label(call, error, transient));
        body(call, error, transient);
      }
}

}  // namespace

// An unreadable save is never written over, neither is its backup: the game plays on in memory,
// says so once, and the next start reads the file. A single failed read is tried again.
TEST(SaveFaults, a_save_that_cannot_be_read_is_left_as_it_is_and_play_goes_on_in_memory) {
  each_fault(read_calls, [](Call call, int error, bool transient) {
    TempFolder dir;
    make_player(dir);
    const std::string old_save = read_file(dir.file(save));
    const std::string old_backup = read_file(dir.file(backup));
    auto files = std::make_shared<FaultyFileSystem>();
    files->arm(call, error, "/" + save, transient);
    testing::internal::CaptureStderr();
    global_state g;
    load_result r;
    engine::IniStorage::Hold held;
    {
      IniFileStorage s(dir.path(), files);
      r = start(s, g);
      engine::Random random(4);
      save_data data(s, random);
      data.save_tokens(g.tokens + 100);
      data.save_record(55);
      s.flush();
      held = s.held(save);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GT(files->hits(), 0);
    files->disarm();
    if (transient) {
      EXPECT_EQ(g.tokens, 31337);
      EXPECT_EQ(held, engine::IniStorage::Hold::none);
      EXPECT_EQ(err, "");
      EXPECT_EQ(on_disk(dir, save).tokens, 31437);
    } else {
      EXPECT_TRUE(r.first_start);
      EXPECT_EQ(held, engine::IniStorage::Hold::unreadable);
      EXPECT_EQ(read_file(dir.file(save)), old_save);
      EXPECT_EQ(read_file(dir.file(backup)), old_backup);
      EXPECT_EQ(count_lines(err), 1) << err;
      EXPECT_NE(err.find(dir.file(save)), std::string::npos) << err;
      EXPECT_NE(err.find(std::strerror(error)), std::string::npos) << err;
    }
    // The fault gone, the next start reads the player's progress and saves again.
    IniFileStorage next(dir.path(), files);
    global_state again;
    EXPECT_FALSE(start(next, again).first_start);
    EXPECT_EQ(again.tokens, transient ? 31437 : 31337);
    engine::Random random(5);
    save_data(next, random).save_pwrup(2);
    EXPECT_TRUE(next.flush());
    EXPECT_EQ(on_disk(dir, save).pwrup, 2);
  });
}

// A failed commit, the folder's flush included, is kept and tried again at the next save and at
// exit; the file on disk stays the old one, or is the new one whole.
TEST(SaveFaults, a_commit_that_fails_is_warned_once_kept_and_retried) {
  each_fault(commit_calls, [](Call call, int error, bool transient) {
    TempFolder dir;
    make_player(dir);
    auto files = std::make_shared<FaultyFileSystem>();
    IniFileStorage s(dir.path(), files);
    global_state g;
    start(s, g);
    ASSERT_TRUE(s.flush());
    const std::string before = read_file(dir.file(save));
    engine::Random random(6);
    save_data data(s, random);

    files->arm(call, error, "/" + save, transient);
    testing::internal::CaptureStderr();
    data.save_tokens(500);
    const bool first_landed = s.flush();
    data.save_record(77);
    const bool second_landed = s.flush();
    s.open(save);
    const std::string in_memory = s.read_string("game", "tokens", "e");
    s.close();  // queues the failed commit once more
    s.flush();
    const std::string err = testing::internal::GetCapturedStderr();
    const Progress seen = on_disk(dir, save);

    EXPECT_GT(files->hits(), 0);
    // A flush tries a failed commit once more: a fault of one call may be over by then.
    if (!transient) {
      EXPECT_FALSE(first_landed);
    }
    EXPECT_EQ(game::plain_number(game::de_crypt_string(in_memory)), 500);
    EXPECT_EQ(count_lines(err), 1) << err;
    EXPECT_NE(err.find(std::strerror(error)), std::string::npos) << err;
    if (transient) {
      EXPECT_TRUE(second_landed);
      EXPECT_EQ(seen.tokens, 500);
      EXPECT_EQ(seen.record, 77);
    } else {
      EXPECT_FALSE(second_landed);
      if (after_rename(call)) {
        EXPECT_TRUE(seen.readable);
        EXPECT_EQ(seen.tokens, 500);
        EXPECT_EQ(seen.record, 77);
      } else {
        EXPECT_EQ(read_file(dir.file(save)), before);
      }
    }
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << e.path();

    files->disarm();
    data.save_pwrup(3);
    EXPECT_TRUE(s.flush());
    const Progress after = on_disk(dir, save);
    EXPECT_EQ(after.tokens, 500);
    EXPECT_EQ(after.record, 77);
    EXPECT_EQ(after.pwrup, 3);
  });
}

// The backup is written with the save's own commit: a fault in it leaves the old backup (or the
// new one whole), says so once, and never touches the save.
TEST(SaveFaults, a_backup_that_cannot_be_written_is_warned_once_and_the_save_is_unaffected) {
  each_fault(commit_calls, [](Call call, int error, bool transient) {
    TempFolder dir;
    make_player(dir);
    const std::string old_backup = read_file(dir.file(backup));
    auto files = std::make_shared<FaultyFileSystem>();
    files->arm(call, error, "/" + backup, transient);
    testing::internal::CaptureStderr();
    {
      IniFileStorage s(dir.path(), files);
      global_state g;
      start(s, g);
      engine::Random random(7);
      save_data(s, random).save_tokens(g.tokens + 1);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_GT(files->hits(), 0);
    files->disarm();

    const Progress saved = on_disk(dir, save);
    EXPECT_EQ(saved.tokens, 31338);
    EXPECT_EQ(saved.runs, 2);
    EXPECT_EQ(count_lines(err), 1) << err;
    EXPECT_NE(err.find(dir.file(backup)), std::string::npos) << err;
    EXPECT_NE(err.find(std::strerror(error)), std::string::npos) << err;
    if (after_rename(call)) {
      EXPECT_EQ(on_disk(dir, backup).runs, 2);
    } else {
      EXPECT_EQ(read_file(dir.file(backup)), old_backup);
    }

    IniFileStorage next(dir.path(), files);
    global_state g;
    start(next, g);
    EXPECT_TRUE(next.flush());
    EXPECT_EQ(on_disk(dir, backup).runs, 3);
  });
}
