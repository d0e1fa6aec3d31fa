// The real binary started on whatever stands at the save's path: it must start, tell the
// player, and never write over what it could not read.
#include "persistence/save_data.h"
#include "platform/ini_storage.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

using platform_test::read_file;
using platform_test::TempFolder;
using platform_test::write_file;
namespace fs = std::filesystem;

namespace {

const std::string save = game::save_file_name;

struct Ran {
  bool hung = false;
  int code = -1;
  double seconds = 0;
  std::string out, err;
};

constexpr const char* look_script = "frames 5\ndump\ninstances save_notice\n";
// Far beyond any start, even under the sanitizers: only a start that waits on the file gets there.
constexpr int hang_deadline_s = 30;

// Runs the game headless on `save_dir`, as user `uid` when it is not -1.
Ran run_game(const std::string& save_dir, int uid = -1, const std::string& script = look_script) {
  TempFolder io;
  if (uid >= 0) ::chown(io.path().c_str(), static_cast<uid_t>(uid), static_cast<gid_t>(uid));
  write_file(io.file("script"), script);
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open(io.file("script").c_str(), O_RDONLY);
    const int out = ::open(io.file("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int err = ::open(io.file("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    if (uid >= 0 && (::setgid(static_cast<gid_t>(uid)) != 0 || ::setuid(static_cast<uid_t>(uid)) != 0)) ::_exit(120);
    ::setenv("VELQUORA_DATA", VELQUORA_DATA_DIR, 1);
    ::execl(VELQUORA_BINARY, VELQUORA_BINARY, "--headless", "--seed", "1", "--locale", "en_US", "--date", "2026-12-24",
            "--save-dir", save_dir.c_str(), "--script", "-", static_cast<char*>(nullptr));
    ::_exit(121);
  }
  Ran r;
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() - started > std::chrono::seconds(hang_deadline_s)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      r.hung = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_file(io.file("out"));
  r.err = read_file(io.file("err"));
  return r;
}

// The text id the save notice shows, 0 without one.
int notice_of(const Ran& r) {
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.contains("kind") || j["kind"] != "save_notice") continue;
    if (j["instances"].empty()) return 0;
    return j["instances"][0]["fields"]["text_id"].get<int>();
  }
  return -1;
}

int tokens_of(const Ran& r) {
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded() && j.contains("state")) return j["state"]["tokens"].get<int>();
  }
  return -1;
}

// A player with 31,337 tokens and the backup of an earlier start.
void make_player(const TempFolder& dir) {
  {
    platform::IniFileStorage s(dir.path());
    engine::Random random(3);
    game::save_data data(s, random);
    data.save_first_car("Clever");
    data.save_tokens(31337);
  }
  write_file(dir.file(save + ".bak"), read_file(dir.file(save)));
}

// The whole file in one read: a 100 MB file byte by byte is slow under the sanitizers.
std::string whole_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::string text(static_cast<size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// What stands at a path, told apart well enough to see that nothing replaced it.
std::string what_is_at(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  std::string kind = S_ISREG(st.st_mode) ? "file " + read_file(path)
                     : S_ISDIR(st.st_mode) ? "folder"
                     : S_ISFIFO(st.st_mode) ? "fifo"
                     : S_ISLNK(st.st_mode)  ? "link to " + fs::read_symlink(path).string()
                                            : "other";
  return kind + " mode " + std::to_string(st.st_mode & 07777) + " inode " + std::to_string(st.st_ino);
}

}  // namespace

// Things that are not a save file at the save's path are left alone, never opened in a way that
// could wait; the player is told, and plays on with progress in memory.
TEST(SaveFiles, whatever_is_not_a_file_at_the_saves_path_is_refused_and_left_alone) {
  const std::pair<const char*, std::function<void(const TempFolder&)>> cases[] = {
      {"FIFO",
       [](const TempFolder& d) {
         fs::remove(d.file(save));
         ::mkfifo(d.file(save).c_str(), 0644);
       }},
      {"folder",
       [](const TempFolder& d) {
         fs::remove(d.file(save));
         fs::create_directory(d.file(save));
         write_file(d.file(save + "/inside"), "kept");
       }},
      {"link to the player's file",
       [](const TempFolder& d) {
         fs::rename(d.file(save), d.file("elsewhere.ini"));
         fs::create_symlink(d.file("elsewhere.ini"), d.file(save));
       }},
      {"link to a FIFO",
       [](const TempFolder& d) {
         ::mkfifo(d.file("pipe").c_str(), 0644);
         fs::remove(d.file(save));
         fs::create_symlink(d.file("pipe"), d.file(save));
       }},
      {"link to a device", [](const TempFolder& d) {
         fs::remove(d.file(save));
         fs::create_symlink("/dev/zero", d.file(save));
       }},
  };
  for (const auto& [name, place] : cases) {
    SCOPED_TRACE(name);
    TempFolder dir;
    make_player(dir);
    place(dir);
    const std::string at_save = what_is_at(dir.file(save));
    const std::string at_backup = what_is_at(dir.file(save + ".bak"));
    const std::string elsewhere = what_is_at(dir.file("elsewhere.ini"));
    const Ran r = run_game(dir.path(), -1, std::string(look_script) + "tap 640 400\nframes 30\n");
    ASSERT_FALSE(r.hung) << "the start waited on the file";
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(notice_of(r), 800) << r.out;
    EXPECT_NE(r.err.find("cannot read " + dir.file(save)), std::string::npos) << r.err;
    EXPECT_EQ(what_is_at(dir.file(save)), at_save);
    EXPECT_EQ(what_is_at(dir.file(save + ".bak")), at_backup);
    EXPECT_EQ(what_is_at(dir.file("elsewhere.ini")), elsewhere);
    std::printf("%s: started and quit in %.2f s\n", name, r.seconds);
  }
}

// Files the game can open but not use: too large, binary bytes; each is kept whole as
// damaged-1 and the backup takes its place. Bytes that are no UTF-8 are only text to the file:
// they are read, and what the game does not own is written back as it was.
TEST(SaveFiles, damaged_and_odd_files_are_kept_and_the_player_goes_on) {
  std::string huge;
  {
    std::string line = "[game]\n";
    while (line.size() < 1 << 20) line += "filler = 0123456789abcdef0123456789abcdef\n";
    huge.reserve(100u << 20);
    while (huge.size() < (100u << 20)) huge += line;
  }
  const std::pair<const char*, std::string> damaged[] = {
      {"100 MB", huge},
      {"NUL bytes", std::string("[game]\ntokens = 12\0\0\0\nruns = 3\n", 30)},
  };
  for (const auto& [name, content] : damaged) {
    SCOPED_TRACE(name);
    TempFolder dir;
    make_player(dir);
    std::ofstream(dir.file(save), std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
    const Ran r = run_game(dir.path());
    ASSERT_FALSE(r.hung);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(tokens_of(r), 31337);
    EXPECT_EQ(notice_of(r), 803);
    EXPECT_TRUE(whole_file(dir.file(save + ".damaged-1")) == content);
    std::printf("%s: started and quit in %.2f s\n", name, r.seconds);
  }

  TempFolder dir;
  make_player(dir);
  const std::string odd = "[game]\nnote = \xC3\x28\xA0\xA1\xFF\xFE\n";
  write_file(dir.file(save), read_file(dir.file(save)) + odd.substr(7));
  const Ran r = run_game(dir.path());
  ASSERT_FALSE(r.hung);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(tokens_of(r), 31337);
  EXPECT_EQ(notice_of(r), 0);
  EXPECT_NE(read_file(dir.file(save)).find(odd.substr(7)), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.file(save + ".damaged-1")));
}

// The fuzzer's seeds are saves of every age: each starts and comes back the same at the next
// start.
TEST(SaveFiles, every_save_of_the_fuzz_corpus_starts) {
  for (const auto& entry : fs::directory_iterator(VELQUORA_FUZZ_CORPUS "/save_load")) {
    SCOPED_TRACE(entry.path().filename().string());
    TempFolder dir;
    fs::copy_file(entry.path(), dir.file(save));
    const Ran first = run_game(dir.path());
    ASSERT_FALSE(first.hung);
    EXPECT_EQ(first.code, 0) << first.err;
    const Ran second = run_game(dir.path());
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(tokens_of(first), tokens_of(second));
    EXPECT_EQ(notice_of(second), 0);
  }
}

// The reported case: mode 000 as an ordinary user. The game used to take it for no save and
// wipe it and its backup with a first start.
TEST(SaveFiles, a_save_the_user_may_not_read_is_never_written_over) {
  int uid = -1;
  if (::geteuid() == 0) {
    uid = 65534;  // root reads anything: the game runs as nobody
    const pid_t probe = ::fork();
    if (probe == 0) ::_exit(::setuid(static_cast<uid_t>(uid)) == 0 ? 0 : 1);
    int status = 0;
    ::waitpid(probe, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) GTEST_SKIP() << "root cannot drop to user nobody here";
  }
  TempFolder dir;
  make_player(dir);
  ::chmod(dir.file(save).c_str(), 0);
  if (uid >= 0) {
    for (const auto& e : fs::directory_iterator(dir.path())) ::lchown(e.path().c_str(), uid, uid);
    ::chown(dir.path().c_str(), uid, uid);
  }
  const std::string at_save = what_is_at(dir.file(save));
  const std::string at_backup = what_is_at(dir.file(save + ".bak"));
  // Plays through the intro's first start, which would save a car and tokens.
  const Ran r = run_game(dir.path(), uid, std::string(look_script) + "frames 600\ntap 640 400\nframes 120\n");
  ASSERT_FALSE(r.hung);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(notice_of(r), 800);
  EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
  EXPECT_EQ(what_is_at(dir.file(save)), at_save);
  EXPECT_EQ(what_is_at(dir.file(save + ".bak")), at_backup);

  ::chmod(dir.file(save).c_str(), 0600);
  const Ran next = run_game(dir.path(), uid);
  EXPECT_EQ(tokens_of(next), 31337) << next.err;
  EXPECT_EQ(notice_of(next), 0);
}

// A second copy is told on screen as well as on stderr, and leaves the first copy's file alone.
TEST(SaveFiles, a_second_running_copy_is_told_on_screen) {
  TempFolder dir;
  make_player(dir);
  platform::IniFileStorage first(dir.path());
  first.open(save);
  const std::string before = read_file(dir.file(save));
  const Ran r = run_game(dir.path());
  first.close();
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(notice_of(r), 801);
  EXPECT_EQ(tokens_of(r), 31337);
  EXPECT_NE(r.err.find("another running copy"), std::string::npos) << r.err;
  EXPECT_EQ(read_file(dir.file(save)), before);
}
