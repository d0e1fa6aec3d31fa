// Power cuts: the save folder on an ext4 image of its own, shut down without flushing anything
// (as if the power went) while a child plays start after start and acknowledges each commit
// that returned. After each cut the image is mounted again, which replays its journal.
#include "persistence/de_crypt_string.h"
#include "persistence/load_save.h"
#include "persistence/save_data.h"
#include "platform/acking_child.h"
#include "platform/ini_storage.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

using platform::IniFileStorage;
using platform_test::read_file;
using platform_test::TempFolder;

namespace {

// The file-system shutdown ioctl and its flag that drops the journal unwritten; older kernel
// headers lack the generic names.
constexpr unsigned long shutdown_ioctl = _IOR('X', 125, unsigned int);
constexpr unsigned int no_log_flush = 2;

const std::string save = game::save_file_name;

bool run(const std::string& command, std::string* output = nullptr) {
  const std::string with_output = command + " 2>&1";
  FILE* p = ::popen(with_output.c_str(), "r");
  if (!p) return false;
  char buf[512];
  std::string out;
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = ::pclose(p);
  if (output) *output = out;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One start of the game after another, each followed by commits of the token balance; every
// line acknowledged is a start or a balance that flush() reported on disk.
[[noreturn]] void play(const std::string& folder, const platform_test::AckingChild::Ack& ack, int round) {
  IniFileStorage s(folder);
  game::global_state g;
  game::load_save(s, g, {"en", "us"});
  if (!s.flush()) ::_exit(3);
  ack("start");
  engine::Random random(static_cast<uint64_t>(round) + 1);
  game::save_data data(s, random);
  for (int i = 0;; ++i) {
    const int tokens = round * 100000 + i;
    data.save_tokens(tokens);
    if (!s.flush()) ::_exit(3);  // the cut came: nothing more is acknowledged
    ack(std::to_string(tokens));
  }
}

}  // namespace

TEST(PowerCut, nothing_acknowledged_is_lost_and_save_and_backup_stay_readable) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting an ext4 image needs root";
  if (!run("command -v mkfs.ext4 && command -v mount && command -v umount"))
    GTEST_SKIP() << "mkfs.ext4, mount or umount is missing";
  TempFolder work;
  const std::string image = work.file("disk.img");
  const std::string mnt = work.file("mnt");
  std::filesystem::create_directory(mnt);
  std::string out;
  if (!run("truncate -s 16M " + image + " && mkfs.ext4 -q -F " + image, &out)) GTEST_SKIP() << "mkfs.ext4: " << out;
  if (!run("mount -o loop " + image + " " + mnt, &out))
    GTEST_SKIP() << "this machine does not let the suite mount a loop device: " << out;

  constexpr int cuts = 20;
  std::mt19937 rng(20261225);
  std::uniform_int_distribution<int> wait_us(0, 150000);
  int last_tokens = -1;
  bool started = false;
  int commits = 0;
  for (int round = 1; round <= cuts; ++round) {
    SCOPED_TRACE("cut " + std::to_string(round));
    const std::string folder = mnt + "/save";
    std::filesystem::create_directories(folder);
    platform_test::AckingChild player([&](const platform_test::AckingChild::Ack& ack) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 2);  // the warnings of the commits the cut failed
      play(folder, ack, round);
    });
    ASSERT_TRUE(player.started());
    player.wait_for_first_line();
    ::usleep(static_cast<useconds_t>(wait_us(rng)));
    const int dir = ::open(mnt.c_str(), O_RDONLY | O_DIRECTORY);
    unsigned int flags = no_log_flush;
    const int cut = ::ioctl(dir, shutdown_ioctl, &flags);
    const int cut_error = errno;
    ::close(dir);
    if (cut != 0) {
      player.stop();
      run("umount " + mnt);
      GTEST_SKIP() << "the file-system shutdown ioctl is refused here: " << std::strerror(cut_error);
    }
    // After the cut every flush fails and the player leaves: its lines end.
    player.read_to_end();
    player.stop();
    for (const std::string& line : player.lines()) {
      if (line == "start") {
        started = true;
      } else {
        last_tokens = std::stoi(line);
        ++commits;
      }
    }
    ASSERT_TRUE(run("umount " + mnt, &out)) << out;
    ASSERT_TRUE(run("mount -o loop " + image + " " + mnt, &out)) << out;

    IniFileStorage check(folder);
    if (started) {
      ASSERT_TRUE(check.holds_values(save)) << read_file(folder + "/" + save);
      ASSERT_TRUE(check.holds_values(save + ".bak")) << "an acknowledged start left no good backup";
    }
    check.open(save);
    EXPECT_FALSE(check.damaged());
    const int on_disk =
        game::plain_number(game::de_crypt_string(check.read_string("game", "tokens", "e"))).value_or(-1);
    check.close();
    EXPECT_GE(on_disk, last_tokens) << "an acknowledged balance was lost";
  }
  run("umount " + mnt);
  std::printf("power cuts: %d cuts, %d acknowledged commits\n", cuts, commits);
}
