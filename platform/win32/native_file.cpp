// File roles on Win32, on paths as UTF-8 (the form taxapp-cli's arguments take and the
// one the CP932 roles convert to): CreateFileW on the UTF-16 form, regular files only,
// bounded reads, and replaces through a temporary file in the folder of the file itself
// (a symbolic link's target) that reaches the disk (FlushFileBuffers) before it takes the
// file's name (MoveFileExW with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH).
// ReplaceFileW is not used: it moves a link away instead of the file it names, and
// leaves a temporary file of its own when the target is held open.
#include "platform/win32/windows_api.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <string>

#include "platform/common/native_file_backend.h"
#include "platform/win32/text.h"

namespace {

// errno for a failing Win32 file call, as the callers' messages name it.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_ACCESS_DENIED: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    default: return EIO;
  }
}

HANDLE HandleOf(int fd) { return (HANDLE)_get_osfhandle(fd); }

bool IsConsole(HANDLE handle) {
  DWORD mode;
  return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

bool WriteHandle(HANDLE handle, const void* data, long size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    DWORD chunk = size > (1L << 30) ? (1UL << 30) : (DWORD)size, done = 0;
    if (!WriteFile(handle, p, chunk, &done, nullptr)) {
      errno = ErrnoOf(GetLastError());
      return false;
    }
    if (done == 0) {
      errno = EIO;
      return false;
    }
    p += done;
    size -= (long)done;
  }
  return true;
}

// Where a replace writes: a file handle, every write checked.
class HandleOutput : public NativeOutput {
public:
  explicit HandleOutput(HANDLE handle) : handle_(handle) {}
  bool Write(const void* data, long size) override {
    ok_ = ok_ && WriteHandle(handle_, data, size);
    return ok_;
  }
  bool Ok() const { return ok_; }

private:
  HANDLE handle_;
  bool ok_ = true;
};

// Writes what produce gives, cuts the file there, flushes it to the disk and closes it;
// true only when all of it succeeded. The handle is closed in every case.
bool WriteAndClose(HANDLE handle, const std::function<bool(NativeOutput&)>& produce) {
  HandleOutput out(handle);
  bool ok = produce(out) && out.Ok() && SetEndOfFile(handle) && FlushFileBuffers(handle);
  return CloseHandle(handle) && ok;
}

std::wstring FolderOf(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// A new file in the folder with a name no one else uses; its path goes to temp.
HANDLE CreateTemporary(const std::wstring& folder, std::wstring& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = folder + L".taxapp-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter) + L"-" +
           std::to_wstring(GetTickCount()) + L".tmp";
    HANDLE handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

// Whether an existing path names a regular file (a disk file, not a folder or device).
bool IsRegularFile(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  CloseHandle(handle);
  return disk;
}

// The path of the file an existing path names in the end, through any symbolic links,
// so that the link stays and the file it names is replaced; the path itself when it
// cannot be resolved.
std::wstring FinalPathOf(const std::wstring& path) {
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return path;
  std::wstring final(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(handle, final.data(), (DWORD)final.size(), FILE_NAME_NORMALIZED);
  if (n >= final.size()) {
    final.resize(n + 1);
    n = GetFinalPathNameByHandleW(handle, final.data(), (DWORD)final.size(), FILE_NAME_NORMALIZED);
  }
  CloseHandle(handle);
  if (n == 0 || n >= final.size()) return path;
  final.resize(n);
  // The answer is in the \\?\ form: back to a drive's or a share's path.
  if (final.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + final.substr(8);
  if (final.rfind(L"\\\\?\\", 0) == 0) return final.substr(4);
  return final;
}

// What of the old file passes to its replacement: its attributes (hidden, for one) and
// its access rights, where the file system keeps them. A right the new file cannot take
// leaves it with its folder's, as a new file has.
void KeepAttributes(const std::wstring& from, const std::wstring& to, DWORD attributes) {
  constexpr DWORD Kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                         FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  if (attributes & Kept) SetFileAttributesW(to.c_str(), attributes & Kept);
  DWORD size = 0;
  GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
  if (size == 0) return;
  std::string descriptor(size, '\0');
  if (GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, descriptor.data(), size, &size))
    SetFileSecurityW(to.c_str(), DACL_SECURITY_INFORMATION, descriptor.data());
}

}  // namespace

bool NativeWriteAll(int fd, const void* data, long size) {
  HANDLE handle = HandleOf(fd);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  if (IsConsole(handle)) {
    // A console shows UTF-16: the UTF-8 bytes converted, whatever the console's code page.
    std::wstring wide = WideFromUtf8(std::string_view(static_cast<const char*>(data), (std::size_t)size));
    DWORD done = 0;
    for (std::size_t at = 0; at < wide.size(); at += done) {
      if (!WriteConsoleW(handle, wide.data() + at, (DWORD)(wide.size() - at), &done, nullptr) || done == 0) {
        errno = EIO;
        return false;
      }
    }
    return true;
  }
  return WriteHandle(handle, data, size);
}

NativeReader::~NativeReader() {
  if (owned_) _close(fd_);
}

int NativeOpenRegular(const char* path, long maxSize, int* error) {
  std::wstring wide = WideFromUtf8(path);
  // A folder, a device, a pipe or a console is refused: only a disk file is read.
  DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *error = NativeNotRegularFile;
    return -1;
  }
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *error = ErrnoOf(GetLastError());
    return -1;
  }
  LARGE_INTEGER size{};
  *error = GetFileType(handle) != FILE_TYPE_DISK ? NativeNotRegularFile
           : !GetFileSizeEx(handle, &size)       ? ErrnoOf(GetLastError())
           : size.QuadPart > maxSize             ? EFBIG
                                                 : 0;
  if (*error != 0) {
    CloseHandle(handle);
    return -1;
  }
  int fd = _open_osfhandle((intptr_t)handle, _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    *error = errno;
    CloseHandle(handle);
    return -1;
  }
  return fd;
}

long NativeReadOnce(int fd, char* buffer, long size, int* error) {
  DWORD got = 0;
  if (ReadFile(HandleOf(fd), buffer, (DWORD)size, &got, nullptr)) return (long)got;
  // The writer of a pipe has closed it: the end of the input.
  if (GetLastError() == ERROR_BROKEN_PIPE) return 0;
  *error = ErrnoOf(GetLastError());
  return -1;
}

int NativeReplace(const char* path, const std::function<bool(NativeOutput&)>& produce) {
  if (!path || !*path) return ENOENT;
  std::wstring target = WideFromUtf8(path);
  DWORD attributes = GetFileAttributesW(target.c_str());
  bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && !IsRegularFile(target)) return NativeNotRegularFile;
  // A read-only file is not replaced either, as a plain write refuses it.
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return EACCES;
  if (exists) target = FinalPathOf(target);

  std::wstring temp;
  HANDLE handle = CreateTemporary(FolderOf(target), temp);
  if (handle == INVALID_HANDLE_VALUE) {
    // The folder refuses new files but the file may be written: in place, not atomic.
    DWORD refused = GetLastError();
    if (!exists || refused != ERROR_ACCESS_DENIED) return ErrnoOf(refused);
    HANDLE file = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
    errno = 0;
    return WriteAndClose(file, produce) ? 0 : errno != 0 ? errno : EIO;
  }
  errno = 0;
  if (!WriteAndClose(handle, produce)) {
    int error = errno != 0 ? errno : EIO;
    DeleteFileW(temp.c_str());
    return error;
  }
  if (exists) KeepAttributes(target, temp, attributes);
  if (MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
  int error = ErrnoOf(GetLastError());
  DeleteFileW(temp.c_str());
  return error;
}
