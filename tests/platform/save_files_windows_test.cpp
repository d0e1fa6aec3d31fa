// Windows' own ways for the save to fail or to live in an unusual folder.
#include "platform/ini_storage.h"
#include "platform/storage_steps.h"
#include "platform/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

using platform::IniFileStorage;
using platform_test::commit_number;
using platform_test::count_lines;
using platform_test::TempFolder;

namespace {

const std::string save = "save_data.ini";

std::wstring wide(const std::string& utf8) {
  std::wstring out(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, out.data(), static_cast<int>(out.size()));
  out.pop_back();
  return out;
}

std::string read_wide(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string text(1 << 16, '\0');
  DWORD n = 0;
  ReadFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
  CloseHandle(h);
  text.resize(n);
  return text;
}

}  // namespace

// A user named with accents and other scripts: the folder name is UTF-8 in the game and must
// reach the wide file API unchanged.
TEST(WindowsSaveFiles, a_folder_named_in_utf8_holds_the_save_under_that_very_name) {
  TempFolder dir;
  const std::string folder = dir.path() + "\\Jos\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\\Velquora";
  {
    IniFileStorage s(folder);
    ASSERT_TRUE(commit_number(s, save, "game", "tokens", 42));
  }
  const std::wstring wide_folder = wide(dir.path()) + L"\\Jos\u00e9 \u65e5\u672c\\Velquora";
  EXPECT_NE(read_wide(wide_folder + L"\\save_data.ini").find("tokens = 42"), std::string::npos);
  IniFileStorage again(folder);
  again.open(save);
  EXPECT_EQ(again.read_real("game", "tokens", -1), 42);
  again.close();
}

// Another program (an editor, a virus scanner) holding the save open without sharing refuses
// the replace: the failure is told once, the values stay in memory, and the commit lands once
// the file is let go.
TEST(WindowsSaveFiles, a_save_held_open_by_another_program_is_not_replaced_silently) {
  TempFolder dir;
  IniFileStorage s(dir.path());
  ASSERT_TRUE(commit_number(s, save, "game", "tokens", 1));
  const std::wstring path = wide(dir.file(save));
  const std::string old = read_wide(path);

  HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  testing::internal::CaptureStderr();
  s.open(save);
  s.write_real("game", "tokens", 2);
  EXPECT_TRUE(s.close()) << "nothing had failed before";
  EXPECT_FALSE(s.flush()) << "the replace was refused";
  s.open(save);
  EXPECT_EQ(s.read_real("game", "tokens", -1), 2);
  EXPECT_FALSE(s.close()) << "reports the failed write";
  CloseHandle(held);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count_lines(err), 1) << err;
  EXPECT_NE(err.find("could not save"), std::string::npos) << err;
  EXPECT_EQ(read_wide(path), old);

  EXPECT_TRUE(s.flush()) << "the retry lands once the file is free";
  EXPECT_NE(read_wide(path).find("tokens = 2"), std::string::npos);
  EXPECT_EQ(read_wide(path + L".tmp"), "<missing>");
}
