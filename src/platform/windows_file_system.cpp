#include "platform/windows_file_system.h"

#include "platform/wide_text.h"

#include <windows.h>

#include <filesystem>
#include <random>

namespace platform {

namespace {

std::string path_in(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "\\" + name;
}

long long filetime_ns(FILETIME t) {
  return static_cast<long long>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100;
}

FileStamp stamp_of(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return {};
  return {true, info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
          static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow),
          filetime_ns(info.ftLastWriteTime)};
}

std::string failure(const char* step, DWORD err) { return std::string(step) + ": " + windows_error_text(err); }

// Our own reads and stamps never stand in the way of a replace.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A regular file: not a folder, nor a link or junction (the counterpart of lstat's S_ISREG).
bool regular(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

std::wstring random_suffix() {
  static thread_local std::mt19937 random{std::random_device{}()};
  const wchar_t letters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::wstring out;
  for (int i = 0; i < 6; ++i) out += letters[random() % 62];
  return out;
}

}  // namespace

bool WindowsFileSystem::make_folder(const std::string& folder, std::string& error) {
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(widen(folder)), ec);
  if (ec) error = "creating the folder: " + ec.message();
  return !ec;
}

FileStamp WindowsFileSystem::stamp(const std::string& path) {
  HANDLE h = CreateFileW(widen(path).c_str(), 0, share_all, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  const FileStamp s = stamp_of(h);
  CloseHandle(h);
  return s;
}

FileRead WindowsFileSystem::read(const std::string& path, long long max_size) {
  FileRead r;
  const std::wstring wide = widen(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD err = GetLastError();
    if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return r;  // missing
    r.outcome = FileRead::Outcome::failed;
    r.error = windows_error_text(err);
    return r;
  }
  if (!regular(attributes)) {
    r.outcome = FileRead::Outcome::not_a_file;
    r.error = "not a regular file";
    return r;
  }
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    r.outcome = err == ERROR_FILE_NOT_FOUND ? FileRead::Outcome::missing : FileRead::Outcome::failed;
    if (err != ERROR_FILE_NOT_FOUND) r.error = windows_error_text(err);
    return r;
  }
  r.stamp = stamp_of(h);
  if (r.stamp.size > max_size) {
    CloseHandle(h);
    r.outcome = FileRead::Outcome::too_large;
    r.error = "larger than " + std::to_string(max_size) + " bytes";
    return r;
  }
  // Read to the end, not to the size seen: the file may have grown since.
  std::string text;
  char chunk[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h, chunk, sizeof chunk, &n, nullptr)) {
      r.outcome = FileRead::Outcome::failed;
      r.error = windows_error_text(GetLastError());
      CloseHandle(h);
      return r;
    }
    if (n == 0) break;
    text.append(chunk, n);
    if (static_cast<long long>(text.size()) > max_size) {
      CloseHandle(h);
      r.outcome = FileRead::Outcome::too_large;
      r.error = "larger than " + std::to_string(max_size) + " bytes";
      return r;
    }
  }
  CloseHandle(h);
  r.text = std::move(text);
  r.outcome = FileRead::Outcome::read;
  return r;
}

FileCommit WindowsFileSystem::commit(const std::string& folder, const std::string& name, const std::string& text) {
  FileCommit c;
  const std::wstring target = widen(path_in(folder, name));
  // A new name each time, as mkstemp gives: nothing left at a fixed name can block the commit.
  std::wstring tmp;
  HANDLE h = INVALID_HANDLE_VALUE;
  DWORD err = 0;
  for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
    tmp = target + L".tmp-" + random_suffix();
    h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    err = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (err != 0 && err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
  }
  if (h == INVALID_HANDLE_VALUE) {
    c.error = failure("creating the temporary file", err);
    return c;
  }
  auto give_up = [&](const char* step, DWORD e, bool still_open) {
    if (still_open) CloseHandle(h);
    DeleteFileW(tmp.c_str());
    c.error = failure(step, e);
    return c;
  };
  size_t done = 0;
  while (done < text.size()) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 20));
    if (!WriteFile(h, text.data() + done, want, &n, nullptr)) return give_up("writing", GetLastError(), true);
    done += n;
  }
  if (!FlushFileBuffers(h)) return give_up("flushing to disk", GetLastError(), true);
  const FileStamp written = stamp_of(h);
  if (!CloseHandle(h)) return give_up("closing", GetLastError(), false);
  // Another program holding the save open without sharing it for deletion (an editor, a virus
  // scanner, an indexer) refuses the replace: short tries for half a second, then the commit
  // fails and is told, and stays pending.
  for (int attempt = 0; attempt < 50; ++attempt) {
    // Write-through: the call returns once the new name is on disk, the folder included.
    if (MoveFileExW(tmp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      c.stamp = written;
      c.ok = true;
      return c;
    }
    err = GetLastError();
    if (err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION && err != ERROR_LOCK_VIOLATION) break;
    Sleep(10);
  }
  return give_up("replacing the file", err, false);
}

FileLock WindowsFileSystem::lock(const std::string& folder, const std::string& name) {
  FileLock l;
  const std::wstring path = widen(path_in(folder, name) + ".lock");
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !regular(attributes)) {
      // A stale folder or link at the lock's name: an empty folder or a link goes (never what
      // a link points at), a folder with something in it is moved aside whole.
      if (!RemoveDirectoryW(path.c_str()) && !DeleteFileW(path.c_str())) {
        for (int n = 1; n < 1000; ++n) {
          const std::wstring aside = path + L".stale-" + std::to_wstring(n);
          if (GetFileAttributesW(aside.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
          MoveFileExW(path.c_str(), aside.c_str(), 0);
          break;
        }
      }
      continue;
    }
    // No sharing: a second copy's open fails until this handle closes, which the system does
    // when the process ends however it ends.
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      l.outcome = FileLock::Outcome::held;
      // Kernel handles keep to 32 bits, so that 64- and 32-bit processes can share them.
      l.handle = static_cast<int>(reinterpret_cast<std::intptr_t>(h));
      return l;
    }
    const DWORD err = GetLastError();
    if (err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION) {
      l.outcome = FileLock::Outcome::busy;
      return l;
    }
    l.error = failure("opening the lock file", err);
    return l;
  }
  l.error = "the lock file's name is taken by something that cannot be cleared";
  return l;
}

void WindowsFileSystem::unlock(int handle) {
  if (handle >= 0) CloseHandle(reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle)));
}

void WindowsFileSystem::remove_leftovers(const std::string& folder, const std::string& name) {
  const std::wstring base = widen(path_in(folder, name));
  auto remove_if_file = [](const std::wstring& path) {
    if (regular(GetFileAttributesW(path.c_str()))) DeleteFileW(path.c_str());
  };
  remove_if_file(base + L".tmp");  // the fixed name earlier versions used
  const std::wstring prefix = widen(name) + L".tmp-";
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((base + L".tmp-*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::wstring dir;
  if (!folder.empty()) dir = widen(folder) + L'\\';
  do {
    const std::wstring entry = found.cFileName;
    if (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0) remove_if_file(dir + entry);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

std::shared_ptr<FileSystem> native_file_system() {
  static const std::shared_ptr<FileSystem> fs = std::make_shared<WindowsFileSystem>();
  return fs;
}

}  // namespace platform
