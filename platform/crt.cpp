#include "platform/crt.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

#include "platform/qt_bridge.h"

struct CrtFile {
  std::FILE* Stream;
};

namespace {
QString PathOf(const char* path) { return FromCp932(path); }
}  // namespace

CrtFile* CrtOpenRead(const char* path) {
  if (!path || !*path) return nullptr;
  QByteArray native = QFile::encodeName(PathOf(path));
  std::FILE* stream = std::fopen(native.constData(), "rb");
  if (!stream) return nullptr;
  return new CrtFile{stream};
}

long CrtRead(CrtFile* file, char* buffer, long size) {
  if (size <= 0) return 0;
  std::size_t got = std::fread(buffer, 1, (std::size_t)size, file->Stream);
  if (got == 0 && std::ferror(file->Stream)) return -1;
  return (long)got;
}

void CrtClose(CrtFile* file) {
  if (!file) return;
  std::fclose(file->Stream);
  delete file;
}

bool CrtSaveFile(const char* path, const char* data, long size) {
  if (!path || !*path || size < 0) return false;
  QSaveFile file(PathOf(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(data, size) != size) {
    file.cancelWriting();
    return false;
  }
  // commit flushes, closes and renames over the target; any error there leaves the
  // target untouched and removes the temporary file.
  return file.commit();
}
