// The file roles by CP932 path: each path is mapped to its name on the file system
// (the backend's CrtNativePath), then read or replaced by the native file roles.
#include "platform/crt.h"


struct CrtFile {
  NativeReader Reader;
};

CrtFile* CrtOpenRead(const char* path, long maxSize) {
  if (!path || !*path) return nullptr;
  CrtFile* file = new CrtFile;
  if (file->Reader.Open(CrtNativePath(path).c_str(), maxSize)) return file;
  delete file;
  return nullptr;
}

long CrtRead(CrtFile* file, char* buffer, long size) { return file->Reader.Read(buffer, size); }

void CrtClose(CrtFile* file) { delete file; }

bool CrtSaveFile(const char* path, const char* data, long size) {
  if (size < 0 || !path || !*path) return false;
  return NativeReplaceFile(CrtNativePath(path).c_str(), std::string_view(data, (std::size_t)size));
}
