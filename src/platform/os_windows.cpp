/*
 * Wraps the wide-character Windows calls so that the game sees only UTF-8: text from the system
 * goes through narrow(), text to it through widen(). The functions share no state, but
 * setup_standard_streams() must run before any output meant for the parent's console.
 */
#include "platform/os.h"

#include "platform/wide_text.h"

#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <random>

namespace platform {

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  int n = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!wide) return {argv, argv + argc};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(narrow(wide[i]));
  LocalFree(wide);
  return out;
}

void setup_standard_streams() {
  // Output already redirected (a pipe, a file) keeps going there.
  if (GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_UNKNOWN && AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
  }
  // Set after the freopen calls, which open the console in text mode.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

std::string make_temp_dir(const std::string& prefix) {
  wchar_t base[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, base);
  // When the buffer is too small the call returns the size it needs, so n above MAX_PATH means
  // base was not filled.
  if (n == 0 || n > MAX_PATH) return "";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring path = std::wstring(base, n) + widen(prefix) + L"-" + std::to_wstring(GetCurrentProcessId()) +
                              L"-" + std::to_wstring(random() % 1000000);
    // Creating fails on a name already taken, so success proves the folder is new; only that
    // failure is worth another random number.
    if (CreateDirectoryW(path.c_str(), nullptr)) return narrow(path);
    if (GetLastError() != ERROR_ALREADY_EXISTS) return "";
  }
  return "";
}

std::tm local_time(std::time_t t) {
  std::tm out{};
  ::localtime_s(&out, &t);
  return out;
}

std::string executable_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "";
    // A path that was cut off returns the whole buffer size, so n == size means trying again with
    // twice the room: 260, 520, 1040.
    if (n < path.size()) return narrow(path.substr(0, n));
    path.resize(path.size() * 2);
  }
}

// The Windows heap already hands blocks this large to the system by themselves.
void map_large_allocations_alone() {}

void report_fatal(const std::string& message, bool windowed) {
  std::fprintf(stderr, "velquora: %s\n", message.c_str());
  std::fflush(stderr);
  // Started from the Start menu or Explorer nobody sees standard error.
  if (windowed) MessageBoxW(nullptr, widen(message).c_str(), L"Velquora", MB_OK | MB_ICONERROR);
}

}  // namespace platform
