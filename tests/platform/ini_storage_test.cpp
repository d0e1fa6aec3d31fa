#include "platform/ini_storage.h"
#include "platform/storage_steps.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

// FIFOs, fork and kill, file size limits and permission bits: the tests and cases that need
// them are Linux-only; tests/platform/save_files_windows_test.cpp holds Windows' own ways for a
// save to fail.
#ifndef _WIN32
#include "platform/acking_child.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform_test::AckingChild;
#endif

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>
#include <vector>

using platform::IniFileStorage;
using platform_test::commit_number;
using platform_test::count_lines;
using platform_test::read_file;
using platform_test::TempFolder;
using platform_test::write_file;

namespace {

const std::string save = "save_data.ini";

// Temporary files of commits beside the save, of any name a commit gives them.
int temporaries_left(const TempFolder& dir) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind(save + ".tmp", 0) == 0) ++n;
  return n;
}

#ifndef _WIN32
// The kill tests' rounds times VELQUORA_KILL_SCALE (the soak run sets it), at least 1.
int kill_rounds(int base) {
  const char* scale = std::getenv("VELQUORA_KILL_SCALE");
  const int n = scale ? std::atoi(scale) : 1;
  return base * std::max(1, n);
}

// Runs `writer` in a child, waits for its first acknowledged commit (so that a slow machine
// still kills it mid-stream), lets it run a random while and kills it. The lines it
// acknowledged; nothing when it had stopped by itself.
template <class Writer>
std::optional<std::vector<std::string>> killed_at_random(Writer writer, std::mt19937& rng,
                                                         std::uniform_int_distribution<int>& wait_us) {
  AckingChild child(writer);
  if (!child.started()) return std::nullopt;
  child.wait_for_first_line();
  ::usleep(static_cast<useconds_t>(wait_us(rng)));
  const int status = child.stop();
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
  if (!WIFSIGNALED(status)) return std::nullopt;
  return child.lines();
}
#endif

std::string key_name(const char* prefix, long long i) {
  std::string name = prefix;
  name += std::to_string(i);
  return name;
}

}  // namespace

TEST(IniFileStorage, numbers_are_written_as_stable_text_and_read_back_exactly) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {150, "150"},       {10.05, "10.05"},   {-3, "-3"},   {0.5, "0.5"},
      {16777215, "16777215"}, {0.1 + 0.2, "0.30000000000000004"}, {1e21, "1e+21"}, {-0.0, "0"},
  };
  TempFolder dir;
  {
    IniFileStorage s(dir.path());
    s.open(save);
    for (size_t i = 0; i < std::size(cases); ++i) s.write_real("game", key_name("k", static_cast<long long>(i)), cases[i].value);
    ASSERT_TRUE(s.close());
  }
  const std::string text = read_file(dir.file(save));
  IniFileStorage s(dir.path());
  s.open(save);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = key_name("k", static_cast<long long>(i));
    EXPECT_EQ(IniFileStorage::format_number(cases[i].value), cases[i].text);
    EXPECT_NE(text.find(key + " = " + cases[i].text + "\n"), std::string::npos) << text;
    EXPECT_EQ(s.read_real("game", key, -1), cases[i].value) << key;
  }
  s.close();
}

TEST(IniFileStorage, hand_written_files_read_and_text_that_is_no_number_reads_as_the_fallback) {
  TempFolder dir;
  write_file(dir.file(save),
             "; edited by hand\r\n[settings]\r\nmusic=7\r\n  speed_m =  kmh  \r\n[game]\nplain = +5\nspaced = 12 \n"
             "word = abc\ntail = 12abc\nempty =\n");
  IniFileStorage s(dir.path());
  s.open(save);
  EXPECT_FALSE(s.last_open_failed());
  EXPECT_FALSE(s.damaged());
  EXPECT_EQ(s.read_real("settings", "music", -1), 7);
  EXPECT_EQ(s.read_string("settings", "speed_m", "?"), "kmh");
  EXPECT_EQ(s.read_real("game", "plain", -1), 5);
  EXPECT_EQ(s.read_real("game", "spaced", -1), 12);
  EXPECT_EQ(s.read_real("game", "word", -1), -1);
  EXPECT_EQ(s.read_real("game", "tail", -1), -1);
  EXPECT_EQ(s.read_real("game", "empty", -1), -1);
  EXPECT_TRUE(s.key_exists("game", "empty"));
  EXPECT_FALSE(s.key_exists("game", "tokens"));
  EXPECT_EQ(s.read_string("game", "tokens", "newgame"), "newgame");
  s.close();
}

TEST(IniFileStorage, deletions_and_line_breaks_in_values_are_committed_safely) {
  TempFolder dir;
  {
    IniFileStorage s(dir.path());
    s.open(save);
    s.write_real("game", "color", 255);
    s.write_real("game", "cars", 2);
    s.write_string("game", "car0", "two\nlines");
    s.write_real("settings", "ishd", 1);
    ASSERT_TRUE(s.close());
    s.open(save);
    s.key_delete("game", "color");
    s.key_delete("settings", "ishd");
    ASSERT_TRUE(s.close());
  }
  IniFileStorage s(dir.path());
  s.open(save);
  EXPECT_FALSE(s.last_open_failed());
  EXPECT_FALSE(s.key_exists("game", "color"));
  EXPECT_FALSE(s.key_exists("settings", "ishd"));
  EXPECT_EQ(s.read_real("game", "cars", -1), 2);
  EXPECT_EQ(s.read_string("game", "car0", ""), "two lines");
  s.close();
}

TEST(IniFileStorage, a_missing_file_reads_as_empty_and_is_not_created_by_reading) {
  TempFolder dir;
  const std::string folder = dir.path() + "/not/yet/there";
  IniFileStorage s(folder);
  s.open(save);
  EXPECT_FALSE(s.last_open_failed());
  EXPECT_EQ(s.read_real("settings", "vquality", 3), 3);
  EXPECT_TRUE(s.close());
  EXPECT_FALSE(std::filesystem::exists(folder + "/" + save));
  EXPECT_TRUE(commit_number(s, save, "settings", "vquality", 1));
  EXPECT_TRUE(std::filesystem::exists(folder + "/" + save));
}

TEST(IniFileStorage, an_unreadable_file_reads_as_empty_is_reported_and_kept_until_a_write) {
  std::string huge = "[game]\n";
  while (huge.size() <= IniFileStorage::max_file_size) huge += "filler_key = 1234567890\n";
  const std::pair<const char*, std::string> cases[] = {
      {"larger than 1 MiB", huge},
      {"binary bytes", std::string("[game]\ntokens = 1\n\0\x01\x02\xff", 22)},
      {"a line that is no key", "[game]\ntokens = 12\nthis is not ini\n"},
      {"a broken section header", "[game\ntokens = 12\n"},
  };
  for (const auto& [name, content] : cases) {
    SCOPED_TRACE(name);
    TempFolder dir;
    write_file(dir.file(save), content);
    IniFileStorage s(dir.path());
    s.open(save);
    EXPECT_TRUE(s.last_open_failed());
    EXPECT_TRUE(s.damaged());
    EXPECT_FALSE(s.key_exists("game", "tokens"));
    EXPECT_TRUE(s.close());
    EXPECT_EQ(read_file(dir.file(save)), content);

    s.open(save);
    EXPECT_TRUE(s.last_open_failed());
    s.write_real("game", "tokens", 150);
    EXPECT_TRUE(s.close());
    EXPECT_FALSE(s.damaged());
    s.open(save);
    EXPECT_FALSE(s.last_open_failed());
    EXPECT_EQ(s.read_real("game", "tokens", -1), 150);
    s.close();
  }
}

TEST(IniFileStorage, a_leftover_temporary_file_is_removed_at_first_open) {
  TempFolder dir;
  write_file(dir.file(save), "[game]\ntokens = 5\n");
  write_file(dir.file(save + ".tmp"), "[game]\ntok");
  write_file(dir.file(save + ".tmp-a1B2c3"), "[game]\ntok");
  write_file(dir.file(save + ".tmp-notes.txt"), "not ours");
  IniFileStorage s(dir.path());
  s.open(save);
  EXPECT_FALSE(std::filesystem::exists(dir.file(save + ".tmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.file(save + ".tmp-a1B2c3")));
  EXPECT_TRUE(std::filesystem::exists(dir.file(save + ".tmp-notes.txt")));
  EXPECT_EQ(s.read_real("game", "tokens", -1), 5);
  s.close();
}

TEST(IniFileStorage, a_file_replaced_by_someone_else_is_read_again_at_the_next_open) {
  TempFolder dir;
  IniFileStorage s(dir.path());
  ASSERT_TRUE(commit_number(s, save, "game", "tokens", 5));
  s.open(save);
  EXPECT_EQ(s.read_real("game", "tokens", -1), 5) << "our own write is not someone else's";
  s.write_real("game", "tokens", 6);
  ASSERT_TRUE(s.close());
  ASSERT_TRUE(s.flush());
  write_file(dir.file("copy"), "[game]\ntokens = 7000\n");
  std::filesystem::rename(dir.file("copy"), dir.file(save));
  s.open(save);
  EXPECT_EQ(s.read_real("game", "tokens", -1), 7000);
  s.close();
}

TEST(IniFileStorage, a_second_running_copy_plays_on_in_memory_and_never_writes) {
  TempFolder dir;
  IniFileStorage first(dir.path());
  ASSERT_TRUE(commit_number(first, save, "game", "tokens", 1));
  const std::string before = read_file(dir.file(save));

  IniFileStorage second(dir.path());
  testing::internal::CaptureStderr();
  second.open(save);
  EXPECT_TRUE(second.lock_busy());
  EXPECT_EQ(second.read_real("game", "tokens", -1), 1);
  second.write_real("game", "tokens", 99);
  EXPECT_FALSE(second.close());
  second.open(save);
  EXPECT_EQ(second.read_real("game", "tokens", -1), 99);
  second.write_real("game", "record", 3);
  EXPECT_FALSE(second.close());
  EXPECT_FALSE(second.flush());
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(err), 1) << err;
  EXPECT_EQ(read_file(dir.file(save)), before);

  first.open(save);
  EXPECT_FALSE(first.lock_busy());
  EXPECT_EQ(first.read_real("game", "tokens", -1), 1);
  first.write_real("game", "tokens", 2);
  EXPECT_TRUE(first.close());
}

// Whatever a crash, a user or another program left at the names beside the save, the next save
// lands, and a second copy still finds the lock taken; anything with content in it is kept.
TEST(IniFileStorage, nothing_left_at_the_temporary_or_lock_names_blocks_a_save) {
  const std::pair<const char*, std::function<void(const TempFolder&)>> cases[] = {
      {"folder at .tmp", [](const TempFolder& d) { std::filesystem::create_directory(d.file(save + ".tmp")); }},
#ifndef _WIN32
      {"FIFO at .tmp", [](const TempFolder& d) { ::mkfifo(d.file(save + ".tmp").c_str(), 0644); }},
#endif
      {"folder at .lock", [](const TempFolder& d) { std::filesystem::create_directory(d.file(save + ".lock")); }},
      {"folder with a file at .lock",
       [](const TempFolder& d) {
         std::filesystem::create_directory(d.file(save + ".lock"));
         write_file(d.file(save + ".lock/note"), "keep me");
       }},
#ifndef _WIN32
      {"FIFO at .lock", [](const TempFolder& d) { ::mkfifo(d.file(save + ".lock").c_str(), 0644); }},
      {"link at .lock", [](const TempFolder& d) { std::filesystem::create_symlink("/nonexistent/x", d.file(save + ".lock")); }},
#endif
  };
  for (const auto& [name, leave] : cases) {
    SCOPED_TRACE(name);
    TempFolder dir;
    write_file(dir.file(save), "[game]\ntokens = 5\n");
    leave(dir);
    testing::internal::CaptureStderr();
    {
      IniFileStorage s(dir.path());
      s.open(save);
      EXPECT_EQ(s.read_real("game", "tokens", -1), 5);
      s.write_real("game", "tokens", 6);
      EXPECT_TRUE(s.close());
      EXPECT_TRUE(s.flush());
      IniFileStorage other(dir.path());
      other.open(save);
      EXPECT_TRUE(other.lock_busy());
      other.close();
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_lines(err), 1) << "only the second copy's notice: " << err;
    EXPECT_EQ(read_file(dir.file(save)), "[game]\ntokens = 6\n");
    if (std::string(name) == "folder with a file at .lock") {
      EXPECT_EQ(read_file(dir.file(save + ".lock.stale-1/note")), "keep me");
    }
  }
}

#ifndef _WIN32
// Ways a write really fails even for root: a file size limit that makes writing fail as a full
// disk does (it binds the writer thread too); for other users also a folder made read-only. The
// failed text must be retried either by the next close or by the last flush when the store goes
// away. (Every other failing call and errno is in the save's fault matrix.)
TEST(IniFileStorage, a_failed_write_keeps_the_old_file_and_the_values_and_retries) {
  struct Case {
    std::string name;
    std::function<void(const TempFolder&)> block;
    std::function<void(const TempFolder&)> unblock;
  };
  struct rlimit saved_limit {};
  void (*saved_handler)(int) = nullptr;
  std::vector<Case> cases = {
      {"file size limit (disk full)",
       [&](const TempFolder&) {
         saved_handler = ::signal(SIGXFSZ, SIG_IGN);
         ::getrlimit(RLIMIT_FSIZE, &saved_limit);
         struct rlimit small = saved_limit;
         small.rlim_cur = 1024;
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&](const TempFolder&) {
         ::setrlimit(RLIMIT_FSIZE, &saved_limit);
         ::signal(SIGXFSZ, saved_handler);
       }},
  };
  if (::geteuid() != 0) {
    cases.push_back({"read-only folder", [](const TempFolder& d) { ::chmod(d.path().c_str(), 0500); },
                     [](const TempFolder& d) { ::chmod(d.path().c_str(), 0700); }});
  }
  for (const Case& c : cases) {
    for (const bool retry_at_exit : {false, true}) {
      SCOPED_TRACE(c.name + (retry_at_exit ? ", retried at exit" : ", retried by the next close"));
      TempFolder dir;
      {
        IniFileStorage s(dir.path());
        s.open(save);
        for (int i = 0; i < 150; ++i) s.write_real("game", key_name("filler", i), 1000000 + i);
        s.write_real("game", "tokens", 10);
        ASSERT_TRUE(s.close());
        ASSERT_TRUE(s.flush());
        const std::string old = read_file(dir.file(save));
        ASSERT_GT(old.size(), 2048u);

        testing::internal::CaptureStderr();
        c.block(dir);
        s.open(save);
        s.write_real("game", "tokens", 150);
        const bool first = s.close();
        const bool first_landed = s.flush();
        s.open(save);
        const double in_memory = s.read_real("game", "tokens", -1);
        s.write_real("game", "record", 7);
        const bool second = s.close();
        const bool second_landed = s.flush();
        c.unblock(dir);
        const std::string err = testing::internal::GetCapturedStderr();

        EXPECT_TRUE(first) << "nothing had failed before";
        EXPECT_FALSE(first_landed);
        EXPECT_FALSE(second) << "reports the failed write before it";
        EXPECT_FALSE(second_landed);
        EXPECT_EQ(in_memory, 150);
        EXPECT_EQ(read_file(dir.file(save)), old);
        EXPECT_EQ(count_lines(err), 1) << err;

        if (!retry_at_exit) {
          s.open(save);
          EXPECT_FALSE(s.close()) << "still reports the failure, and queues the retry";
          EXPECT_TRUE(s.flush());
          EXPECT_NE(read_file(dir.file(save)), old);
          s.open(save);
          EXPECT_TRUE(s.close());
        }
      }
      EXPECT_EQ(temporaries_left(dir), 0);
      IniFileStorage fresh(dir.path());
      fresh.open(save);
      EXPECT_EQ(fresh.read_real("game", "tokens", -1), 150);
      EXPECT_EQ(fresh.read_real("game", "record", -1), 7);
      EXPECT_EQ(fresh.read_real("game", "filler79", -1), 1000079);
      fresh.close();
    }
  }
}
#endif

// Commits come faster than the disk takes them. Reads see each value at once; an observer
// reading the file all along sees only whole files, never one older than the last it saw; the
// flush leaves the newest.
TEST(IniFileStorage, commits_land_in_order_and_reads_never_wait_for_them) {
  constexpr int commits = 300;
  TempFolder dir;
  IniFileStorage s(dir.path());
  ASSERT_TRUE(commit_number(s, save, "game", "tokens", -1));

  std::atomic<bool> stop{false};
  std::vector<double> seen;
  int torn = 0;
  int refused = 0;
  std::thread observer([&] {
    while (!stop.load()) {
      std::ifstream in(dir.file(save), std::ios::binary);
      if (!in) {
        ++refused;
        continue;
      }
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      const size_t at = text.find("tokens = ");
      if (at == std::string::npos || text.back() != '\n') {
        ++torn;
        continue;
      }
      seen.push_back(std::stod(text.substr(at + 9)));
    }
  });
  int reads_wrong = 0;
  for (int i = 0; i < commits; ++i) {
    s.open(save);
    s.write_real("game", "tokens", i);
    s.write_real("game", key_name("k", i % 7), i);
    s.close();
    s.open(save);
    if (s.read_real("game", "tokens", -2) != i || s.read_real("game", key_name("k", i % 7), -2) != i) ++reads_wrong;
    s.close();
  }
  EXPECT_TRUE(s.flush());
  stop = true;
  observer.join();

  EXPECT_EQ(reads_wrong, 0);
  EXPECT_EQ(torn, 0);
  // Windows may refuse to open a file for the instant it is being replaced; POSIX never does.
#ifndef _WIN32
  EXPECT_EQ(refused, 0);
#endif
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  const std::string text = read_file(dir.file(save));
  EXPECT_NE(text.find("tokens = " + std::to_string(commits - 1) + "\n"), std::string::npos) << text;
  for (int k = 0; k < 7; ++k) {
    const int last = commits - 1 - ((commits - 1 - k) % 7);
    EXPECT_NE(text.find(key_name("k", k) + " = " + std::to_string(last) + "\n"), std::string::npos) << k;
  }
}

// Nobody flushes: the store going away lands what was committed last, and keeps its lock until
// then, so a copy started meanwhile never writes over it.
TEST(IniFileStorage, the_store_lands_every_commit_before_it_goes_away) {
  TempFolder dir;
  {
    IniFileStorage s(dir.path());
    for (int i = 0; i < 50; ++i) {
      s.open(save);
      s.write_real("game", "tokens", i);
      s.close();
      s.open("settings.ini");
      s.write_real("settings", "music", i);
      s.close();
    }
    IniFileStorage other(dir.path());
    testing::internal::CaptureStderr();
    other.open(save);
    const bool busy = other.lock_busy();
    other.close();
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(busy);
  }
  IniFileStorage fresh(dir.path());
  fresh.open(save);
  EXPECT_FALSE(fresh.lock_busy());
  EXPECT_EQ(fresh.read_real("game", "tokens", -1), 49);
  fresh.open("settings.ini");
  EXPECT_EQ(fresh.read_real("settings", "music", -1), 49);
  fresh.close();
  EXPECT_EQ(temporaries_left(dir), 0);
}

#ifndef _WIN32
// A child writes key by key as the game does and reports every commit that reached the disk; it is
// killed at random instants. Each key must then hold its last reported value, except the one
// write in flight, which may hold either its old or its new value. Every fourth commit it also
// copies the file as its backup, which must always be whole.
TEST(IniFileStorage, a_kill_at_any_instant_leaves_each_key_old_or_new) {
  constexpr int keys = 8;
  const int kills = kill_rounds(400);
  TempFolder dir;
  std::map<int, long long> on_disk;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> wait_us(0, 8000);
  long long acknowledged = 0;
  int unacknowledged_landed = 0;

  for (int round = 0; round < kills; ++round) {
    const long long base = (round + 1) * 1000000LL;
    auto writer = [&](const AckingChild::Ack& ack) {
      IniFileStorage s(dir.path());
      for (long long i = 0;; ++i) {
        s.open(save);
        s.write_real("game", key_name("k", i % keys), static_cast<double>(base + i));
        if (!s.close() || !s.flush()) ::_exit(3);
        if (i % 4 == 3 && !s.copy_file(save, save + ".bak")) ::_exit(5);
        ack(std::to_string(i));
      }
    };
    const auto acks = killed_at_random(writer, rng, wait_us);
    ASSERT_TRUE(acks);
    const long long last = acks->empty() ? -1 : std::stoll(acks->back());
    for (long long i = 0; i <= last; ++i) on_disk[static_cast<int>(i % keys)] = base + i;
    acknowledged += last + 1;
    const int pending_key = static_cast<int>((last + 1) % keys);
    const long long pending_value = base + last + 1;

    IniFileStorage check(dir.path());
    if (std::filesystem::exists(dir.file(save + ".bak"))) {
      ASSERT_TRUE(check.holds_values(save + ".bak")) << "round " << round << ": a torn backup";
    }
    check.open(save);
    ASSERT_FALSE(check.last_open_failed()) << "round " << round;
    for (int k = 0; k < keys; ++k) {
      const auto it = on_disk.find(k);
      const double old_value = it == on_disk.end() ? -1.0 : static_cast<double>(it->second);
      const double value = check.read_real("game", key_name("k", k), -1);
      if (k == pending_key && value == static_cast<double>(pending_value)) {
        on_disk[k] = pending_value;
        ++unacknowledged_landed;
      } else {
        ASSERT_EQ(value, old_value) << "round " << round << " key " << k;
      }
    }
    check.close();
  }
  EXPECT_EQ(temporaries_left(dir), 0);
  std::printf("kill test: %d kills, %lld acknowledged commits, %d commits landed unacknowledged\n", kills,
              acknowledged, unacknowledged_landed);
}

// The same, with commits queued faster than they land and a flush only every 16th: whatever
// instant the kill comes, the file is the whole document as some close() left it, never older
// than the last flush that returned, and never a mix of two.
TEST(IniFileStorage, a_kill_during_queued_commits_leaves_one_whole_recent_version) {
  constexpr int keys = 8;
  const int kills = kill_rounds(200);
  constexpr int flush_every = 16;
  TempFolder dir;
  std::map<int, long long> on_disk;
  std::mt19937 rng(20240612);
  std::uniform_int_distribution<int> wait_us(0, 8000);
  int past_the_last_flush = 0;

  for (int round = 0; round < kills; ++round) {
    const long long base = (round + 1) * 1000000LL;
    auto writer = [&](const AckingChild::Ack& ack) {
      IniFileStorage s(dir.path());
      for (long long i = 0;; ++i) {
        s.open(save);
        s.write_real("game", key_name("k", i % keys), static_cast<double>(base + i));
        s.close();
        if (i % flush_every != flush_every - 1) continue;
        if (!s.flush()) ::_exit(3);
        ack(std::to_string(i));
      }
    };
    const auto acks = killed_at_random(writer, rng, wait_us);
    ASSERT_TRUE(acks);
    ASSERT_FALSE(acks->empty());
    const long long flushed = std::stoll(acks->back());

    IniFileStorage check(dir.path());
    check.open(save);
    ASSERT_FALSE(check.last_open_failed()) << "round " << round;
    std::map<int, double> values;
    long long version = -1;  // the close() whose document the file holds
    for (int k = 0; k < keys; ++k) {
      values[k] = check.read_real("game", key_name("k", k), -1);
      if (values[k] >= static_cast<double>(base)) version = std::max(version, static_cast<long long>(values[k]) - base);
    }
    check.close();
    ASSERT_GE(version, flushed) << "round " << round << ": older than a flush that returned";
    for (int k = 0; k < keys; ++k) {
      if (version >= k) on_disk[k] = base + version - (version - k) % keys;
      const auto it = on_disk.find(k);
      ASSERT_EQ(values[k], it == on_disk.end() ? -1.0 : static_cast<double>(it->second))
          << "round " << round << " key " << k << " is not from version " << version;
    }
    if (version > flushed) ++past_the_last_flush;
  }
  EXPECT_EQ(temporaries_left(dir), 0);
  std::printf("queued kill test: %d kills, %d found a version newer than the last flush\n", kills, past_the_last_flush);
}
#endif

// Names a hand-edited file can hold but the file's syntax cannot write back: a lone carriage
// return inside a name, a byte-order mark as a key. Written back, they would turn the game's
// own file into one it rejects as damaged.
TEST(IniFileStorage, names_the_file_cannot_carry_are_dropped_so_its_own_output_reads_back) {
  const std::string inputs[] = {
      "[game]\ntokens = 5\n[se\rct]\nx = 1\n",
      "[game]\ntokens = 5\nke\ry = 2\n",
      "[game]\n\xEF\xBB\xBF = 3\ntokens = 5\n",
  };
  for (const std::string& input : inputs) {
    TempFolder dir;
    write_file(dir.file(save), input);
    {
      IniFileStorage s(dir.path());
      s.open(save);
      EXPECT_EQ(s.read_string("game", "tokens", "missing"), "5");
      s.write_string("game", "runs", "1");
      ASSERT_TRUE(s.close());
    }
    IniFileStorage again(dir.path());
    again.open(save);
    EXPECT_FALSE(again.damaged()) << read_file(dir.file(save));
    EXPECT_EQ(again.read_string("game", "tokens", "missing"), "5");
    EXPECT_EQ(again.read_string("game", "runs", "missing"), "1");
    again.close();
  }
}
